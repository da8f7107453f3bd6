#pragma once
// How far a racer has come: the checkpoints it passed in order and its lap times. A plain
// value the stage manager advances every fixed step with the racer's position, so it works
// for anything that moves (a car, an object moved by code).
//
// Counting: the gates are passed in order, the first being the start and finish line. A gate
// out of turn does not count, so a lap is complete only after every checkpoint in order and
// the line again. Racers start behind the line: passing it the first time starts lap 1, and
// lap k is complete at pass k·N + 1 of N gates. Lap 1 is timed from the start of the race.

#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "racingkit/race/CheckpointGate.h"

namespace racingkit {

class RacerProgress {
public:
    /// Starts counting afresh from `position`, the race clock reading `raceTime`.
    void Reset(engine::Vector3 position, float raceTime = 0.0f);

    /// Moves the racer to `position` at race time `raceTime`, passing the gates it crosses in
    /// turn (each at most once per move). Returns how many it passed.
    int Advance(engine::Vector3 position, std::span<const CheckpointGate> gates, float raceTime);

    /// Checkpoints passed in order since the start (the start line included).
    int Passes() const { return passes_; }
    /// Index of the gate to pass next.
    int NextGate(int gateCount) const { return gateCount > 0 ? passes_ % gateCount : 0; }
    int CompletedLaps(int gateCount) const { return gateCount > 0 && passes_ > 0 ? (passes_ - 1) / gateCount : 0; }
    /// The lap being driven, from 1 (0 before the start line).
    int CurrentLap(int gateCount) const { return passes_ > 0 ? CompletedLaps(gateCount) + 1 : 0; }
    /// Times of the completed laps, seconds, first lap first.
    const std::vector<float>& LapTimes() const { return lapTimes_; }
    /// Race time at which the current lap started.
    float LapStartTime() const { return lapStart_; }
    /// Shortest completed lap, 0 when none is complete.
    float BestLapTime() const;
    engine::Vector3 Position() const { return position_; }

private:
    engine::Vector3 position_;
    int passes_ = 0;
    float lapStart_ = 0.0f;
    std::vector<float> lapTimes_;
};

}  // namespace racingkit
