/*
 * Turns a racer's moves into passes and lap times. Reset must come first, since Advance tests the
 * stretch from the stored position to the new one.
 */
#include "racingkit/race/RacerProgress.h"

#include <algorithm>

namespace racingkit {

void RacerProgress::Reset(engine::Vector3 position, float raceTime) {
    position_ = position;
    passes_ = 0;
    lapStart_ = raceTime;
    lapTimes_.clear();
}

int RacerProgress::Advance(engine::Vector3 position, std::span<const CheckpointGate> gates, float raceTime) {
    const int count = static_cast<int>(gates.size());
    int passed = 0;
    // One gate can follow another closely (or be the only one): each is tried once per move.
    for (int tries = 0; tries < count; ++tries) {
        if (!gates[static_cast<size_t>(NextGate(count))].Crossed(position_, position)) break;
        ++passes_;
        ++passed;
        // Pass 1 is shut out because 0 % count is 0 too. With 4 gates, passes 5 and 9 complete
        // laps 1 and 2.
        if (passes_ > 1 && (passes_ - 1) % count == 0) {
            lapTimes_.push_back(raceTime - lapStart_);
            lapStart_ = raceTime;
        }
    }
    position_ = position;
    return passed;
}

float RacerProgress::BestLapTime() const {
    if (lapTimes_.empty()) return 0.0f;
    return *std::min_element(lapTimes_.begin(), lapTimes_.end());
}

}  // namespace racingkit
