#pragma once
// Checkpoint races: laps against a clock that starts at the manager's `checkpointStartTime`
// and gains `checkpointTimeBonus` for every checkpoint the player passes after the start
// line. When it runs out the player is out.

#include "racingkit/race/rules/LapRules.h"

namespace racingkit {

class CheckpointRules : public LapRules {
public:
    void Begin(RaceManager& race) override;
    void CheckpointPassed(RaceManager& race, Racer& racer) override;
    void Step(RaceManager& race, float dt) override;
    float Timer() const override { return timeLeft_; }

private:
    float timeLeft_ = 0.0f;
};

}  // namespace racingkit
