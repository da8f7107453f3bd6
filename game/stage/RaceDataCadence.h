#pragma once
// The race data's cadence, shared by the tracker and its labels: something is due on the
// first frame at or after each full period, and the frame that acts adds no time to `timer`.

#include "engine/core/Time.h"

/// True when the period is up (and `timer` starts again at 0); otherwise the frame's delta
/// time is added to `timer`.
inline bool RaceDataDue(float period, float& timer) {
    if (period <= timer) {
        timer = 0.0f;
        return true;
    }
    timer += engine::Time::DeltaTime();
    return false;
}
