#pragma once
// Drift scoring, on the player's vehicle in a drift race (the stage manager adds it). The car
// drifts while it moves at `minSpeed` or more with its travel `minAngle` to `maxAngle`
// degrees off its heading; a drift earns points for the distance covered, weighted by the
// angle. Drifts linked within `chainTime` seconds make one chain; a chain is banked into
// `driftScore` when it ends (and when the race ends). Only the race's racing time counts.
//
// The motion is read from the vehicle body when there is one, otherwise from how the object
// moved since the last step, so any moving object can be scored.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"

namespace racingkit {

class DriftRace : public engine::Component {
public:
    float minSpeed = 6.0f;        ///< m/s
    float minAngle = 12.0f;       ///< degrees
    float maxAngle = 100.0f;      ///< degrees; beyond it the car spins rather than drifts
    float pointsPerMetre = 10.0f; ///< at 90 degrees; less at smaller angles
    float chainTime = 1.5f;       ///< seconds

    float driftScore = 0.0f;      ///< banked points
    float currentDrift = 0.0f;    ///< points of the open chain

    engine::Event<float> OnDriftBanked;  ///< the banked chain's points

    bool Drifting() const { return drifting_; }
    /// Degrees between heading and travel at the last step.
    float DriftAngle() const { return angle_; }

    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void Bank();

    engine::Vector3 lastPosition_;
    float angle_ = 0.0f;
    float sinceDrift_ = 0.0f;
    bool drifting_ = false;
};

}  // namespace racingkit
