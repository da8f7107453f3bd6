// Whole races with cars on the test track: a bot-driven player against three computer
// drivers from the countdown to the finish, and the same scripted race run twice.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/prefs/Settings.h"
#include "racingkit/economy/PlayerData.h"
#include "tests/racingkit/RaceKitFixture.h"
#include "vehicle/VehicleBody.h"

namespace {

using namespace racingkit;
using engine::Vector3;

class RaceStageTest : public racingkit_test::RaceKitFixture {};

TEST_F(RaceStageTest, ABotDrivenPlayerRacesThreeOpponentsFromTheCountdownToTheFinish) {
    PlayerData::LoadCurrency();
    RaceManager& race = CarRace(Track(), 3, true, AiDifficulty::Easy);
    race.totalLaps = 2;
    race.opponentNames = {"Bea", "Cyd", "Dee"};
    std::vector<std::string> finishers;
    race.OnRacerFinished.Add([&](Racer& r) { finishers.push_back(r.racerName); });
    Steps(1);
    ASSERT_EQ(race.Racers().size(), 4u);
    EXPECT_EQ(race._raceState, RaceState::Countdown);

    // Two laps of about 600 m: well within three minutes of game time.
    for (int step = 0; step < 9000 && race._raceState != RaceState::Complete; ++step) Steps(1);
    ASSERT_EQ(race._raceState, RaceState::Complete) << "after " << race.RaceTime() << " s";
    const Racer& player = *race.Player();
    EXPECT_EQ(player.progress.CompletedLaps(race.CheckpointCount()), 2);
    EXPECT_EQ(player.progress.LapTimes().size(), 2u);

    // Let the opponents come home too, then read the standings at the finish.
    for (int step = 0; step < 6000 && race.RacingCount() > 0; ++step) Steps(1);
    ASSERT_EQ(race.RacingCount(), 0) << "after " << race.RaceTime() << " s";
    const auto& ranked = race.GetStandings().Ranked();
    ASSERT_EQ(ranked.size(), 4u);
    for (size_t i = 0; i < ranked.size(); ++i) {
        const Racer& r = *ranked[i].racer;
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.rank, static_cast<int>(i) + 1);
        EXPECT_EQ(r.finishOrder, static_cast<int>(i) + 1);
        EXPECT_EQ(r.progress.CompletedLaps(race.CheckpointCount()), 2) << r.racerName;
        if (i > 0) {
            EXPECT_GT(r.finishTime, ranked[i - 1].racer->finishTime);
        }
        EXPECT_EQ(ranked[i].name, finishers[i]);
        EXPECT_EQ(r.racerName, ranked[i].isPlayer ? "Player" : race.opponentNames[r.spawnOrder - 1]);
    }
    // The player's driver is a third faster than the easy opponents: it wins and is paid.
    EXPECT_TRUE(ranked[0].isPlayer);
    EXPECT_EQ(PlayerData::currency, 10000 + race.raceRewards[0]);
}

class DeterminismTest : public racingkit_test::RaceKitFixture {
public:
    /// The pose and velocity of every car after a race of `seconds`.
    std::vector<float> Run(float seconds) {
        engine::Random::InitState(1234);
        RaceManager& race = CarRace(Track(), 3, true, AiDifficulty::Medium);
        race.randomPlayerStartRank = true;
        Steps(1);
        std::vector<Vector3> grid;
        for (const auto& r : race.Racers()) grid.push_back(r->GetTransform().Position());
        Seconds(seconds);
        std::vector<float> poses;
        for (const auto& r : race.Racers()) {
            const auto& t = r->GetTransform();
            EXPECT_GT(Vector3::Distance(t.Position(), grid[static_cast<size_t>(r->spawnOrder)]), 100.0f);
            const Vector3 p = t.Position();
            const auto q = t.Rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            const Vector3 v = r->GetComponent<vehicle::VehicleBody>()->LocalVelocity();
            poses.insert(poses.end(), {v.x, v.y, v.z});
        }
        return poses;
    }
    /// A fresh process state and engine, as a second run of the program would have.
    void Restart() {
        modules.reset();
        engine.reset();
        engine::ProcessState::ResetAll();
        engine::Resources::ClearRegistrations();
        NewEngine();
    }
};

TEST_F(DeterminismTest, TwoRunsOfTheSameScriptedRaceGiveIdenticalPoses) {
    const std::vector<float> first = Run(20.0f);
    Restart();
    const std::vector<float> second = Run(20.0f);
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
}

}  // namespace
