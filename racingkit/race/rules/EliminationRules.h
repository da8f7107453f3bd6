#pragma once
// Elimination races: every `eliminationInterval` seconds the last racer in the standings is
// out; the last one left wins. Laps are not counted towards an end, so a racer alone on the
// track races on.

#include "racingkit/race/RaceRules.h"

namespace racingkit {

class EliminationRules : public RaceRules {
public:
    void Begin(RaceManager& race) override;
    void Step(RaceManager& race, float dt) override;
    bool Done(const RaceManager& race, const Racer& racer) const override;
    float Timer() const override { return untilNext_; }

private:
    float untilNext_ = 0.0f;
};

}  // namespace racingkit
