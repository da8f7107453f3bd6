/*
 * Runs the player's countdown, which stands still once the player is missing, finished or out.
 */
#include "racingkit/race/rules/CheckpointRules.h"

#include "racingkit/race/RaceManager.h"

namespace racingkit {

void CheckpointRules::Begin(RaceManager& race) { timeLeft_ = race.checkpointStartTime; }

void CheckpointRules::CheckpointPassed(RaceManager& race, Racer& racer) {
    if (racer.isPlayer && racer.progress.Passes() > 1) timeLeft_ += race.checkpointTimeBonus;
}

void CheckpointRules::Step(RaceManager& race, float dt) {
    Racer* player = race.Player();
    if (!player || !player->Racing()) return;
    timeLeft_ -= dt;
    if (timeLeft_ > 0.0f) return;
    // The overshoot is dropped so that Timer shows 0; a negative value would mean there is no
    // clock.
    timeLeft_ = 0.0f;
    race.KnockOut(*player);
}

}  // namespace racingkit
