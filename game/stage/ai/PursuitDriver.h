#pragma once
// Drives its vehicle after a moving quarry: the nearest live object with `quarryTag`. It hands
// the vehicle package's follow driver a waypoint that rides on the quarry (a child "PursuitMark"
// of it, leading to itself), so the follow driver's steering, speed planning and backing off
// when stuck chase the quarry wherever it goes. A destroyed quarry is replaced by the nearest
// other one. Chase vehicles hunt "Player"; the autoplay bot's police car hunts "AviodAI".

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace vehicle {
class Waypoint;
}

class PursuitDriver final : public engine::Component {
public:
    std::string quarryTag = "Player";
    float markRadius = 4.0f;  ///< metres: how near the follow driver counts the mark as reached

    /// The object chased now, nullptr while there is none.
    engine::SceneObject* Quarry() const { return quarry_.Get(); }

    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void FindQuarry();
    vehicle::Waypoint& MarkOn(engine::SceneObject& quarry) const;

    engine::Ref<engine::SceneObject> quarry_;
};
