/*
 * Compares laps whenever a racer completes one, and takes out a lone straggler.
 */
#include "racingkit/race/rules/KnockoutRules.h"

#include <vector>

#include "racingkit/race/RaceManager.h"

namespace racingkit {

void KnockoutRules::LapCompleted(RaceManager& race, Racer& racer) {
    const int gates = race.CheckpointCount();
    const int lap = racer.progress.CompletedLaps(gates);
    std::vector<Racer*> behind;
    int inRace = 0;
    for (const auto& ref : race.Racers()) {
        Racer* r = ref.Get();
        if (!r || !r->Racing()) continue;
        ++inRace;
        if (r->progress.CompletedLaps(gates) < lap) behind.push_back(r);
    }
    // With laps 2, 2 and 1 the third racer goes; with 2, 1 and 1 nobody does yet. Requiring two in
    // the race spares the last one left.
    if (inRace >= 2 && behind.size() == 1) race.KnockOut(*behind.front());
}

bool KnockoutRules::Done(const RaceManager& race, const Racer& racer) const {
    return (race.KnockedOutCount() > 0 && race.RacingCount() == 1) || LapRules::Done(race, racer);
}

}  // namespace racingkit
