// The stage manager's flow: start-up, spawning on the grid, the countdown hold, rewards, and
// the rules of each race type.

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/core/Objects.h"
#include "engine/prefs/Settings.h"
#include "racingkit/economy/PlayerData.h"
#include "racingkit/race/DataLoader.h"
#include "racingkit/race/DriftRace.h"
#include "racingkit/race/GhostVehicle.h"
#include "racingkit/race/TimeTrial.h"
#include "tests/racingkit/RaceKitFixture.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/VehicleBody.h"

namespace {

using namespace racingkit;
using engine::SceneObject;
using engine::Vector3;
using racingkit_test::LoopMover;

/// Distance over the ground, leaving out the settling of the suspension.
float Across(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// The tests share one pattern. A helper builds the race, the first step spawns the racers, and
// only then are movers or listeners attached, because Racers() and Player() have nothing to give
// before that. Time then advances in fixed steps, and the tests read the race state, the standings
// or the rules' timer. Fields set between the helper and the first step still take effect at the
// spawn.
class RaceFlowTest : public racingkit_test::RaceKitFixture {};

TEST_F(RaceFlowTest, TheCountdownHoldsEveryCarUntilItEnds) {
    RaceManager& race = CarRace(Track(), 3, true);
    Steps(1);
    ASSERT_EQ(race.Racers().size(), 4u);
    ASSERT_EQ(race._raceState, RaceState::Countdown);
    std::vector<Vector3> grid;
    // Taken after the spawn, as the reference for the whole test; the entries match Racers() by
    // index.
    for (const auto& r : race.Racers()) grid.push_back(r->GetTransform().Position());

    std::vector<int> counts;
    // Added after the spawning step, so the first announcement has already gone by and only the
    // later ones are collected.
    race.OnCountdown.Add([&](int left) { counts.push_back(left); });
    auto* player = race.Player()->GetComponent<vehicle::VehicleBody>();
    // Full throttle all through the countdown: nobody creeps off the grid.
    while (race._raceState == RaceState::Countdown) {
        // Set anew before every step, so the hold is tested against throttle all the way to the
        // last step of the countdown.
        player->SetAccel(1.0f);
        Steps(1);
        for (size_t i = 0; i < grid.size(); ++i)
            if (race._raceState == RaceState::Countdown) {
                // The state is tested again for each car because the step just run may have ended
                // the countdown. The cars are then released, and IsHeld() would rightly be false.
                ASSERT_LT(Across(race.Racers()[i]->GetTransform().Position(), grid[i]), 0.05f)
                    << "car " << i << " at " << engine::Time::FixedTime() << " s";
                ASSERT_TRUE(race.Racers()[i]->GetComponent<vehicle::VehicleBody>()->IsHeld());
            }
    }
    // The clock also includes the spawning step, which the tolerance of 0.05 s allows for.
    EXPECT_NEAR(engine::Time::FixedTime(), race.countdownTime, 0.05f);
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));  // 3 was announced at the spawn
    EXPECT_EQ(race._raceState, RaceState::Racing);

    Seconds(3.0f);
    for (size_t i = 0; i < grid.size(); ++i) {
        EXPECT_FALSE(race.Racers()[i]->GetComponent<vehicle::VehicleBody>()->IsHeld());
        // Covers the opponents too: their drivers have to set off by themselves, as the test only
        // drives the player.
        EXPECT_GT(Vector3::Distance(race.Racers()[i]->GetTransform().Position(), grid[i]), 5.0f) << "car " << i;
    }
}

TEST_F(RaceFlowTest, RacersSpawnOnTheChildrenOfTheSpawnPointContainer) {
    TrackLayout layout;
    layout.gridSlots = 3;
    BuiltTrack track = Track(layout);
    // The player's start rank is drawn at random below, so a fixed seed makes each run choose the
    // same slot.
    engine::Random::InitState(7);
    RaceManager& race = CarRace(track, 5, false, AiDifficulty::Hard);  // 6 asked for, 3 slots
    // Still in time, because the racers are not spawned until the step that follows.
    race.randomPlayerStartRank = true;
    Steps(1);
    ASSERT_EQ(race.spawnpoints.size(), 3u);
    // The request for 6 is cut down to the number of slots, and the field itself is changed, so
    // later readers see 3.
    EXPECT_EQ(race.totalRacers, 3);
    ASSERT_EQ(race.Racers().size(), 3u);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(race.spawnpoints[slot].Get(), track.spawnpoints->GetChild(slot));
    const Racer& player = *race.Player();
    // Start ranks count from 1 and spawn points from 0: rank 1 stands on spawnpoints[0].
    EXPECT_LT(Across(player.GetTransform().Position(),
                     race.spawnpoints[race.playerStartRank - 1]->GetTransform().Position()),
              0.01f);
    for (const auto& r : race.Racers()) {
        EXPECT_EQ(r->Owner().Name(), "Sedan");  // no clone suffix
        if (r->isPlayer) continue;
        auto* driver = r->GetComponent<vehicle::FollowDriver>();
        ASSERT_NE(driver, nullptr);
        // The race was made with AiDifficulty::Hard, so each opponent's driver must have received
        // the manager's hardSpeed.
        EXPECT_FLOAT_EQ(driver->speedFactor, race.hardSpeed);
        EXPECT_NE(driver->target.Get(), nullptr);
    }
    EXPECT_EQ(player.racerName, "Player");
}

TEST_F(RaceFlowTest, WithoutAPlayerVehicleNothingSpawnsAndNoCountdownStarts) {
    // Asks for stored preferences in a scene that has no loader. The warning is logged before any
    // step is run, and the manager still registers itself as the instance.
    RaceManager& race = MakeRace(Track(), [](RaceManager& r) { r.loadRacePreferences = true; });  // no DataLoader
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Add a DataLoader component to your scene to load race preferences!"));
    EXPECT_EQ(RaceManager::instance.Get(), &race);
    // Several steps, to show that the race stays where it is and does not slip into a countdown
    // with nobody on the grid.
    Steps(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Please add a player vehicle!"));
    EXPECT_TRUE(race.Racers().empty());
    EXPECT_EQ(race._raceState, RaceState::StartingGrid);
}

TEST_F(RaceFlowTest, TheStartingGridComesBeforeTheCountdown) {
    RaceManager& race = PlainRace(Track(), 1);
    // Set before the first step, which is when the manager decides whether to show the grid or go
    // straight to the countdown.
    race.showStartingGrid = true;
    race.startingGridTime = 1.0f;
    race.countdownTime = 1.0f;
    SceneObject& camera = SceneObject::Create("GridCamera");
    race.startingGridCamera = &camera;
    Steps(1);
    EXPECT_EQ(race._raceState, RaceState::StartingGrid);
    EXPECT_TRUE(camera.ActiveSelf());
    // The hold begins on the starting grid and lasts through the countdown; it is lifted only when
    // the race starts.
    EXPECT_TRUE(race.Player()->Held());
    Seconds(1.0f);
    EXPECT_EQ(race._raceState, RaceState::Countdown);
    EXPECT_FALSE(camera.ActiveSelf());
    Seconds(1.0f);
    EXPECT_EQ(race._raceState, RaceState::Racing);
    EXPECT_FALSE(race.Player()->Held());
}

TEST_F(RaceFlowTest, AWinPaysTheRewardOfThePlaceThroughTheCurrencyStore) {
    TrackLayout layout;
    layout.checkpointCount = 4;
    // Gives the balance a known start, so the reward can be read off as a difference.
    PlayerData::LoadCurrency();
    ASSERT_EQ(PlayerData::currency, 10000);
    RaceManager& race = PlainRace(Track(layout), 2);
    race.totalLaps = 1;
    // Indexed by finishing place less one: first earns 5000, second 2500. The player comes second,
    // so the balance ends at 10000 + 2500 = 12500.
    race.raceRewards = {5000, 2500};
    int completed = 0;
    race.OnRaceCompleted.Add([&] { ++completed; });
    Steps(1);
    MoveRacers(race, layout, {28.0f, 30.0f, 20.0f});  // opponent 1 wins, the player is second
    // Long enough for the player's lap at 28 m/s, with 30 m added for the start behind the line
    // and some margin. The car at 20 m/s is still on its lap, so the race completes without
    // waiting for the whole field.
    Seconds(0.2f + (layout.LapLength() + 30.0f) / 28.0f);
    EXPECT_EQ(race._raceState, RaceState::Complete);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(race.Player()->finishOrder, 2);
    EXPECT_EQ(PlayerData::currency, 12500);
    EXPECT_EQ(engine::Settings::GetInt("Currency"), 12500);
}

TEST_F(RaceFlowTest, SpawningAgainMidRaceSwapsThePlayersCarKeepsTheOpponentsAndCountsDownAgain) {
    RaceManager& race = PlainRace(Track(), 2);
    race.countdownTime = 1.0f;
    // Half a second more than the countdown, so the second spawn happens with the race under way.
    Seconds(1.5f);
    ASSERT_EQ(race._raceState, RaceState::Racing);
    // The old car stays in the list of racers, so this pointer can still be used after the second
    // spawn.
    Racer* first = race.Player();
    race.SpawnRacers();
    EXPECT_EQ(race._raceState, RaceState::Countdown);
    // One player and two opponents make 3; the new player's car is the fourth. A second spawn adds
    // no further opponents.
    ASSERT_EQ(race.Racers().size(), 4u);  // two players' cars, the same two opponents
    EXPECT_NE(race.Player(), first);
    EXPECT_FALSE(first->isPlayer);  // one player at a time
    for (const auto& r : race.Racers()) EXPECT_TRUE(r->Held());
    Seconds(1.0f);
    EXPECT_EQ(race._raceState, RaceState::Racing);
}

// ---- race types ----

TEST_F(RaceFlowTest, KnockoutTakesOutTheLastToCompleteEachLap) {
    TrackLayout layout;
    layout.checkpointCount = 4;
    RaceManager& race = PlainRace(Track(layout), 2, RaceType::Knockout);
    // More laps than anyone drives here, so the race ends through the knock-outs and not through
    // the lap count.
    race.totalLaps = 5;
    std::vector<int> out;
    // Collects spawn orders, where 0 is the player, in the order the racers go out.
    race.OnRacerKnockedOut.Add([&](Racer& r) { out.push_back(r.spawnOrder); });
    Steps(1);
    MoveRacers(race, layout, {30.0f, 25.0f, 20.0f});
    const float lap = layout.LapLength();
    // The countdown, then the way of the slowest car from its grid place to the line and once
    // round at 20 m/s, and half a second of margin.
    Seconds(0.2f + (layout.GridDistance(2) + lap) / 20.0f + 0.5f);  // the slowest completes lap 1
    EXPECT_EQ(out, (std::vector<int>{2}));
    Seconds(lap / 25.0f + 1.0f);  // opponent 1 completes lap 2 last of the two left
    EXPECT_EQ(out, (std::vector<int>{2, 1}));
    // Being the last one left finishes the race for the player, well short of the five laps.
    EXPECT_TRUE(race.Player()->finished);
    EXPECT_EQ(race.Player()->rank, 1);
    EXPECT_EQ(race._raceState, RaceState::Complete);
    EXPECT_EQ(race.GetStandings().Ranked()[1].racer->spawnOrder, 1);  // the later out ranks higher
}

TEST_F(RaceFlowTest, EliminationTakesOutTheLastPlaceEveryInterval) {
    TrackLayout layout;
    RaceManager& race = PlainRace(Track(layout), 3, RaceType::Elimination);
    race.eliminationInterval = 5.0f;
    Steps(1);
    MoveRacers(race, layout, {15.0f, 30.0f, 25.0f, 22.0f});  // the player is slowest
    while (race.RaceTime() < 4.9f) Steps(1);
    EXPECT_EQ(race.KnockedOutCount(), 0);
    // The timer counts down to the next elimination: 5.0 - 4.9 = 0.1 s left.
    EXPECT_NEAR(race.Rules()->Timer(), 0.1f, 0.01f);
    // Takes the race to about 5.1 s, just past the first interval.
    Seconds(0.2f);
    EXPECT_EQ(race.KnockedOutCount(), 1);
    EXPECT_TRUE(race.Player()->knockedOut);
    // The state follows the player: it becomes KnockedOut although three opponents are still
    // racing.
    EXPECT_EQ(race._raceState, RaceState::KnockedOut);
    EXPECT_TRUE(race.Player()->Held());
    // Reaches about 15.1 s, so the intervals at 10 and 15 s pass as well. They take out the cars
    // at 22 and 25 m/s, and the one at 30 m/s is left.
    Seconds(10.0f);  // the race goes on without the player until one is left
    EXPECT_EQ(race.KnockedOutCount(), 3);
    // The survivor counts as finished, so nobody is racing any more although only three were
    // knocked out.
    EXPECT_EQ(race.RacingCount(), 0);
    const auto& ranked = race.GetStandings().Ranked();
    EXPECT_EQ(ranked[0].racer->spawnOrder, 1);
    EXPECT_TRUE(ranked[0].finished);
    EXPECT_EQ(ranked[1].racer->spawnOrder, 2);  // out last of the three
    // First out, so last in the standings.
    EXPECT_EQ(ranked[3].racer->spawnOrder, 0);
}

TEST_F(RaceFlowTest, TheCheckpointClockGainsTimeAtEachCheckpointAndEndsTheRaceWhenItRunsOut) {
    TrackLayout layout;
    layout.checkpointCount = 8;
    RaceManager& race = PlainRace(Track(layout), 0, RaceType::Checkpoints);
    race.checkpointStartTime = 6.0f;
    race.checkpointTimeBonus = 1.0f;
    Steps(1);
    MoveRacers(race, layout, {20.0f});
    // The start line after 0.4 s earns nothing; gate 1, 75 m on, comes 3.8 s later with 1 s
    // more; gate 2 would be 3.8 s after that, too late.
    while (race.RaceTime() < 5.0f) Steps(1);
    // The start line and gate 1. The line counts as a pass but adds no time.
    EXPECT_EQ(race.Player()->progress.Passes(), 2);
    // Starting time plus one bonus, less the time raced: 6 + 1 - 5 = 2 s left.
    EXPECT_NEAR(race.Rules()->Timer(), 6.0f + 1.0f - race.RaceTime(), 0.03f);
    // Time runs out at 7.0 s. This stops at about 6.9 s, and the 0.2 s that follow go past it.
    Seconds(1.9f);
    EXPECT_EQ(race._raceState, RaceState::Racing);
    Seconds(0.2f);
    EXPECT_EQ(race._raceState, RaceState::KnockedOut);
    // Compared exactly, since the timer stops at zero and does not run on below it.
    EXPECT_EQ(race.Rules()->Timer(), 0.0f);
    EXPECT_TRUE(race.Player()->knockedOut);
    EXPECT_EQ(race.Player()->progress.Passes(), 2);
}

TEST_F(RaceFlowTest, ASprintEndsAtTheLastCheckpoint) {
    TrackLayout layout;
    layout.checkpointCount = 4;
    RaceManager& race = PlainRace(Track(layout), 0, RaceType::Sprint);
    race.totalLaps = 3;  // a sprint has no laps
    Steps(1);
    MoveRacers(race, layout, {40.0f});
    // Four gates lie at 0, 1/4, 1/2 and 3/4 of the lap, counted from the start line. The 8 m up to
    // the line and 0.76 of a lap just pass the last gate, so the race must end without a return to
    // the line.
    Seconds(0.2f + (8.0f + 0.76f * layout.LapLength()) / 40.0f);
    EXPECT_EQ(race._raceState, RaceState::Complete);
    EXPECT_EQ(race.Player()->progress.Passes(), 4);
}

TEST_F(RaceFlowTest, ATimeTrialTimesLapsAndItsGhostReplaysTheBestLap) {
    TrackLayout layout;
    layout.checkpointCount = 4;
    BuiltTrack track = Track(layout);
    // The fields are set in the callback, before the manager starts up. Four racers are asked for
    // on purpose: a time trial has to reduce them to one.
    RaceManager& race = MakeRace(track, [&](RaceManager& r) {
        r.playerCar = &PlainCar("Trial");
        r.totalRacers = 4;
        r.totalLaps = 3;
        r.countdownTime = 0.1f;
        r._raceType = RaceType::TimeTrial;
        r.enableGhostVehicle = true;
    });
    Steps(1);
    ASSERT_EQ(race.Racers().size(), 1u);  // alone on the track
    EXPECT_EQ(race.Player()->GetTransform().Position(), track.timeTrialStart->GetTransform().Position());
    auto* trial = race.Player()->GetComponent<TimeTrial>();
    auto* ghost = race.Player()->GetComponent<GhostVehicle>();
    ASSERT_TRUE(trial && ghost);
    auto& mover = race.Player()->Owner().AddComponent<LoopMover>();
    mover.layout = layout;
    // Matches the place where the car was spawned, so the mover does not begin with a jump.
    mover.distance = layout.startLine - layout.gridFirstRow;
    mover.speed = 40.0f;
    // The second lap is slower: the first stays the best and the ghost replays it.
    race.OnLapCompleted.Add([&](Racer&, int laps) {
        if (laps == 1) mover.speed = 30.0f;
    });
    const float lap = layout.LapLength();

    // The guard ends the loop after 2000 steps if no lap is ever timed; the assertion below then
    // fails instead of the test hanging.
    for (int guard = 0; trial->lapsTimed < 1 && guard < 2000; ++guard) Steps(1);
    ASSERT_EQ(trial->lapsTimed, 1);
    // The first lap is timed from the standing place, so it includes the stretch up to the line.
    EXPECT_NEAR(trial->bestLapTime, (lap + layout.gridFirstRow) / 40.0f, 0.03f);
    ASSERT_TRUE(ghost->ghost);
    EXPECT_TRUE(ghost->ghost->ActiveSelf());
    const size_t lapSteps = ghost->BestLap().size();
    // The recording holds one entry per fixed step, so its size times the step length gives the
    // lap time.
    EXPECT_NEAR(static_cast<float>(lapSteps) * kStep, trial->bestLapTime, 0.03f);

    Seconds(2.0f);
    // Step for step where the car was in the best lap: ahead of the slower car now.
    ASSERT_GT(ghost->RecordedSteps(), 0);
    // After n recorded steps of the current lap the ghost shows entry n - 1 of the best lap. The
    // assertion above keeps n at 1 or more; at 0 the index would wrap round to a huge number.
    EXPECT_EQ(ghost->ghost->GetTransform().Position(),
              ghost->BestLap()[static_cast<size_t>(ghost->RecordedSteps() - 1)].position);
    // In 2 s the ghost covers 80 m and the car 60 m. The ghost's lap began gridFirstRow behind the
    // line, so the lead is about 20 m less that distance; a longer first row could bring it under
    // the 10 m asked for.
    EXPECT_GT(Vector3::Distance(ghost->ghost->GetTransform().Position(), race.Player()->GetTransform().Position()),
              10.0f);

    for (int guard = 0; trial->lapsTimed < 2 && guard < 2000; ++guard) Steps(1);
    EXPECT_EQ(trial->lapsTimed, 2);
    // The second lap runs from line to line, so no approach is added.
    EXPECT_NEAR(trial->lastLapTime, lap / 30.0f, 0.03f);
    EXPECT_NEAR(trial->bestLapTime, (lap + layout.gridFirstRow) / 40.0f, 0.03f);
    // The slower lap took more steps, so an unchanged size shows that it did not replace the
    // recording.
    EXPECT_EQ(ghost->BestLap().size(), lapSteps);
}

TEST_F(RaceFlowTest, ADriftRaceScoresSidewaysDrivingAndBanksEachChain) {
    TrackLayout layout;
    RaceManager& race = PlainRace(Track(layout), 0, RaceType::Drift);
    Steps(1);
    auto* drift = race.Player()->GetComponent<DriftRace>();
    ASSERT_NE(drift, nullptr);
    MoveRacers(race, layout, {20.0f});
    auto* mover = race.Player()->GetComponent<LoopMover>();
    std::vector<float> banked;
    drift->OnDriftBanked.Add([&](float points) { banked.push_back(points); });
    Seconds(0.2f);
    Seconds(1.0f);  // straight ahead: no drift
    EXPECT_FALSE(drift->Drifting());
    EXPECT_EQ(drift->currentDrift, 0.0f);
    // Turns the car away from its direction of travel while the mover keeps it on the loop, which
    // is what the race sees as a drift.
    mover->yawOffset = 30.0f;
    // 20 m/s for 2 s is 40 m, and 40 × 10 × 30 / 90 comes to about 133 points.
    Seconds(2.0f);  // 40 m at 30 degrees: 40 × 10 × 30/90 points
    EXPECT_TRUE(drift->Drifting());
    EXPECT_NEAR(drift->DriftAngle(), 30.0f, 0.5f);
    EXPECT_NEAR(drift->currentDrift, 133.0f, 5.0f);
    mover->yawOffset = 0.0f;
    // Points are banked only once the car has run straight for chainTime; the extra 0.1 s makes
    // sure that moment has passed.
    Seconds(drift->chainTime + 0.1f);
    ASSERT_EQ(banked.size(), 1u);
    // Only one chain was banked, so the total has to equal it, and the running score starts again
    // from zero.
    EXPECT_NEAR(drift->driftScore, banked[0], 1e-3f);
    EXPECT_EQ(drift->currentDrift, 0.0f);
}

}  // namespace
