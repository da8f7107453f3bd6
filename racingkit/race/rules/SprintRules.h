#pragma once
// Sprint races: one run from the start line through every checkpoint; the last checkpoint is
// the finish line.

#include "racingkit/race/RaceRules.h"

namespace racingkit {

class SprintRules : public RaceRules {
public:
    bool Done(const RaceManager& race, const Racer& racer) const override;
};

}  // namespace racingkit
