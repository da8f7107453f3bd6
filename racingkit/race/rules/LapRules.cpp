/*
 * Finishes a racer by completed laps; without checkpoints no lap can count, so nobody is done.
 */
#include "racingkit/race/rules/LapRules.h"

#include "racingkit/race/RaceManager.h"

namespace racingkit {

bool LapRules::Done(const RaceManager& race, const Racer& racer) const {
    return race.CheckpointCount() > 0 && racer.progress.CompletedLaps(race.CheckpointCount()) >= race.totalLaps;
}

}  // namespace racingkit
