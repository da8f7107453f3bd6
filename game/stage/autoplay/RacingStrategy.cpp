/*
 * Keeps a follow driver on the player's car and turns the race state into the stage's outcome.
 * `Begin` and each `Update` both go through `Drive`, which does nothing when the current car
 * already has its driver. While the race is undecided, `Update` returns no outcome.
 */
#include "game/stage/autoplay/RacingStrategy.h"

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "game/stage/RaceManager.h"
#include "racingkit/race/Racer.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/VehicleBody.h"

void RacingStrategy::Begin(RaceManager& race, const AutoplayOptions&) { Drive(race); }

void RacingStrategy::Drive(RaceManager& race) {
    racingkit::Racer* player = race.Player();
    // The driver test makes repeated calls harmless; without it each update would add another
    // driver.
    if (!player || player->GetComponent<vehicle::FollowDriver>()) return;
    if (!player->GetComponent<vehicle::VehicleBody>()) {
        engine::Log::Warning("The player's vehicle has no vehicle body: the bot cannot drive it",
                             player->Owner().Name());
        return;
    }
    auto& driver = player->Owner().AddComponent<vehicle::FollowDriver>();
    driver.SetTarget(race.FirstWaypoint());
    driver.SetSpeedFactor(1.0f);
    // The driver stays on the car even without a target, so the next call returns early and this
    // warning is not repeated for that car.
    if (!driver.target) engine::Log::Warning("No waypoints on the track: the bot's car stands still");
}

std::optional<AutoplayOutcome> RacingStrategy::Update(RaceManager& race) {
    Drive(race);
    const racingkit::Racer* player = race.Player();
    const int racers = race.GetStandings().Count();
    switch (race._raceState) {
        case racingkit::RaceState::Complete:
            // For example, second of 8 in 83.5 s gives " place=2/8 race_time=83.50". Without a
            // player, place and time read 0.
            return AutoplayOutcome{"finished",
                                   engine::Format(" place={0}/{1} race_time={2}", player ? player->rank : 0, racers,
                                                  engine::FormatFixed(player ? player->finishTime : 0.0, 2))};
        case racingkit::RaceState::KnockedOut:
            return AutoplayOutcome{"knocked_out", engine::Format(" place={0}/{1}", player ? player->rank : 0, racers)};
        default:
            return std::nullopt;
    }
}
