/*
 * Finishes a racer by passes: with 5 gates, the fifth pass ends the run.
 */
#include "racingkit/race/rules/SprintRules.h"

#include "racingkit/race/RaceManager.h"

namespace racingkit {

bool SprintRules::Done(const RaceManager& race, const Racer& racer) const {
    return race.CheckpointCount() > 0 && racer.progress.Passes() >= race.CheckpointCount();
}

}  // namespace racingkit
