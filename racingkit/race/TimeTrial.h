#pragma once
// Lap timing of a time trial, on the player's vehicle (the stage manager adds it): the
// running lap's time, the last and the best lap, and an event for every new best lap.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace racingkit {

class TimeTrial : public engine::Component {
public:
    float lastLapTime = 0.0f;  ///< seconds, 0 before the first complete lap
    float bestLapTime = 0.0f;  ///< seconds, 0 before the first complete lap
    int lapsTimed = 0;

    engine::Event<float> OnNewBestLap;  ///< the new best time, seconds

    /// Seconds into the lap being driven (0 outside a race).
    float CurrentLapTime() const;

    void OnFixedUpdate() override;
};

}  // namespace racingkit
