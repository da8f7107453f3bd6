#pragma once
// Circuit, time trial and drift races: a racer is done after the stage's lap count.

#include "racingkit/race/RaceRules.h"

namespace racingkit {

class LapRules : public RaceRules {
public:
    bool Done(const RaceManager& race, const Racer& racer) const override;
};

}  // namespace racingkit
