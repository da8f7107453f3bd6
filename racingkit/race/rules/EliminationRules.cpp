#include "racingkit/race/rules/EliminationRules.h"

#include "racingkit/race/RaceManager.h"

namespace racingkit {

void EliminationRules::Begin(RaceManager& race) { untilNext_ = race.eliminationInterval; }

void EliminationRules::Step(RaceManager& race, float dt) {
    if (race.RacingCount() < 2) return;
    untilNext_ -= dt;
    if (untilNext_ > 0.0f) return;
    untilNext_ += race.eliminationInterval;
    // The standings list the racers still in before those out: the last of them goes.
    const auto& ranked = race.GetStandings().Ranked();
    for (auto it = ranked.rbegin(); it != ranked.rend(); ++it) {
        Racer* r = it->racer.Get();
        if (r && r->Racing()) {
            race.KnockOut(*r);
            return;
        }
    }
}

bool EliminationRules::Done(const RaceManager& race, const Racer& /*racer*/) const {
    return race.KnockedOutCount() > 0 && race.RacingCount() == 1;
}

}  // namespace racingkit
