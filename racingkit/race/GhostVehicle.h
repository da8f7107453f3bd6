#pragma once
// The ghost of a time trial: it records the player's vehicle pose every fixed step of a lap
// and, once a lap is the best so far, replays that lap on the ghost object step by step
// from the start of every following lap. The ghost is `ghost` when set, otherwise an object
// this component builds from copies of the vehicle's mesh renderers (no physics), shown
// once there is a lap to replay.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace racingkit {

class GhostVehicle : public engine::Component {
public:
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    engine::Ref<engine::SceneObject> ghost;  ///< the object that replays the best lap

    /// The poses of the best lap so far, one per fixed step.
    const std::vector<Pose>& BestLap() const { return best_; }
    /// Poses recorded in the lap being driven.
    int RecordedSteps() const { return static_cast<int>(current_.size()); }

    void OnStart() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    void BuildGhost();

    std::vector<Pose> current_;
    std::vector<Pose> best_;
    float bestTime_ = 0.0f;
    int lapsSeen_ = 0;
    size_t replay_ = 0;
    engine::NotCopied<bool> ownsGhost_;  ///< built here, so destroyed with this component
};

}  // namespace racingkit
