#pragma once
// A follow camera: after every frame's updates it moves its own object behind and above
// `target` and turns it to look at the target, easing toward that place. With `stayFlat`
// it follows the target's heading only (it neither rolls nor pitches with the vehicle);
// without, it takes the target's whole orientation. The renderer draws from this object's
// transform. Without a target it stays where it is.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace vehicle {

class VehicleCamera final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    bool stayFlat = true;
    float distance = 6.5f;    ///< metres behind the target
    float height = 2.2f;      ///< metres above it
    float lookHeight = 1.0f;  ///< metres above the target's origin it looks at
    float followRate = 8.0f;  ///< 1/s: how fast it closes on its place (0 = jumps there)

    /// Jumps to its place behind the target at once (after a spawn or a teleport).
    void Snap();

    void OnLateUpdate() override;

private:
    bool Goal(engine::Vector3& position, engine::Vector3& lookAt, engine::Vector3& up) const;
};

}  // namespace vehicle
