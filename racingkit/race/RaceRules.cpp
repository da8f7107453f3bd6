/*
 * Picks the rule object for a race type and gives the caller sole ownership of it. Each call makes
 * a new object, so a clock kept in the rules is not shared between races.
 */
#include "racingkit/race/RaceRules.h"

#include "racingkit/race/rules/CheckpointRules.h"
#include "racingkit/race/rules/EliminationRules.h"
#include "racingkit/race/rules/KnockoutRules.h"
#include "racingkit/race/rules/LapRules.h"
#include "racingkit/race/rules/SprintRules.h"

namespace racingkit {

std::unique_ptr<RaceRules> MakeRaceRules(RaceType type) {
    switch (type) {
        case RaceType::Sprint:
            return std::make_unique<SprintRules>();
        case RaceType::Knockout:
            return std::make_unique<KnockoutRules>();
        case RaceType::Checkpoints:
            return std::make_unique<CheckpointRules>();
        case RaceType::Elimination:
            return std::make_unique<EliminationRules>();
        // Listed without a default label, so compilers that check enum switches can point out a
        // new type.
        case RaceType::Circuit:
        case RaceType::TimeTrial:
        case RaceType::Drift:
            break;
    }
    return std::make_unique<LapRules>();
}

}  // namespace racingkit
