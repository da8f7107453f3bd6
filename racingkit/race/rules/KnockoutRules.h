#pragma once
// Knockout races: once every racer still in but one has completed a lap, that one is out.
// The last racer left in after a knockout wins; so does whoever completes the stage's lap
// count first.

#include "racingkit/race/rules/LapRules.h"

namespace racingkit {

class KnockoutRules : public LapRules {
public:
    void LapCompleted(RaceManager& race, Racer& racer) override;
    bool Done(const RaceManager& race, const Racer& racer) const override;
};

}  // namespace racingkit
