// Checkpoints, laps and standings with racers moved by code round the test track.

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "racingkit/race/RacerProgress.h"
#include "tests/racingkit/RaceKitFixture.h"

namespace {

using namespace racingkit;
using racingkit_test::LoopMover;

class ProgressTest : public racingkit_test::RaceKitFixture {};

struct LapCase {
    const char* name;
    float speed;      ///< m/s along the loop (negative: the wrong way round)
    float laps;       ///< how far to drive, in laps
    int skipGate;     ///< gate to drive round in the first lap, -1 for none
    int expectedLaps;
    int expectedPasses;
};

void PrintTo(const LapCase& c, std::ostream* os) { *os << c.name; }

class LapCountTest : public ProgressTest, public ::testing::WithParamInterface<LapCase> {};

TEST_P(LapCountTest, ALapCountsOnlyAfterEveryCheckpointInOrder) {
    const LapCase& c = GetParam();
    TrackLayout layout;
    RaceManager& race = PlainRace(Track(layout), 0);
    Steps(1);
    Racer& player = *race.Player();
    auto& mover = player.Owner().AddComponent<LoopMover>();
    mover.layout = layout;
    mover.distance = layout.startLine - 5.0f;
    mover.speed = c.speed;
    const float lap = layout.LapLength();
    if (c.skipGate >= 0) {
        mover.detourAt = layout.startLine + lap * static_cast<float>(c.skipGate) / layout.checkpointCount;
        mover.detour = 40.0f;  // well outside the gate
    }
    mover.Place();
    Seconds(0.2f);  // the countdown
    ASSERT_EQ(race._raceState, RaceState::Racing);

    Seconds((c.laps * lap) / std::fabs(c.speed));
    EXPECT_EQ(player.progress.CompletedLaps(race.CheckpointCount()), c.expectedLaps) << c.name;
    EXPECT_EQ(player.progress.Passes(), c.expectedPasses) << c.name;
    EXPECT_EQ(static_cast<int>(player.progress.LapTimes().size()), c.expectedLaps);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LapCountTest,
    ::testing::Values(
        // 8 gates: the start line, then 7; lap k is complete at pass 8k + 1.
        LapCase{"in order", 30.0f, 2.05f, -1, 2, 17},
        LapCase{"short of the line", 30.0f, 0.95f, -1, 0, 8},
        // Gate 3 missed: gates 4..7 and the line do not count until gate 3 is passed next lap.
        LapCase{"gate skipped", 30.0f, 2.05f, 3, 1, 9},
        // Driving the wrong way crosses every gate from the front: nothing counts.
        LapCase{"wrong way", -30.0f, 1.5f, -1, 0, 0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(ProgressTest, LapTimesRunFromTheStartOfTheRace) {
    TrackLayout layout;
    layout.checkpointCount = 4;
    std::vector<CheckpointGate> gates;
    for (int k = 0; k < layout.checkpointCount; ++k) {
        const float s = layout.startLine + layout.LapLength() * k / layout.checkpointCount;
        CheckpointGate g;
        g.position = TrackBuilder::PointAt(layout, s);
        g.forward = TrackBuilder::HeadingAt(layout, s);
        g.right = engine::Vector3::Cross(engine::Vector3::Up, g.forward);
        gates.push_back(g);
    }
    RacerProgress progress;
    float s = layout.startLine - 10.0f;
    progress.Reset(TrackBuilder::PointAt(layout, s), 0.0f);
    // 1 m per 0.05 s: a lap of L metres takes L / 20 seconds.
    const float lap = layout.LapLength();
    for (int i = 1; s < layout.startLine + 2.0f * lap + 1.0f; ++i) {
        s += 1.0f;
        progress.Advance(TrackBuilder::PointAt(layout, s), gates, i * 0.05f);
    }
    ASSERT_EQ(progress.LapTimes().size(), 2u);
    EXPECT_NEAR(progress.LapTimes()[0], (10.0f + lap) * 0.05f, 0.06f);  // from the start, 10 m behind the line
    EXPECT_NEAR(progress.LapTimes()[1], lap * 0.05f, 0.06f);
    EXPECT_FLOAT_EQ(progress.BestLapTime(), progress.LapTimes()[1]);
}

TEST_F(ProgressTest, StandingsOrderRacersByProgress) {
    TrackLayout layout;
    RaceManager& race = PlainRace(Track(layout), 3);
    Steps(1);
    ASSERT_EQ(race.Racers().size(), 4u);
    // Slot 0 is the player at the front; the slowest starts first and is caught.
    MoveRacers(race, layout, {18.0f, 24.0f, 30.0f, 27.0f});
    const float lap = layout.LapLength();
    Seconds(0.2f);
    // Every few seconds the standings follow how far each has driven along the loop.
    for (float t = 0; t < 1.6f * lap / 30.0f; t += 3.0f) {
        Seconds(3.0f);
        const auto& ranked = race.GetStandings().Ranked();
        for (size_t i = 1; i < ranked.size(); ++i) {
            const float ahead = ranked[i - 1].racer->GetComponent<LoopMover>()->distance;
            const float behind = ranked[i].racer->GetComponent<LoopMover>()->distance;
            EXPECT_GT(ahead, behind) << "at " << race.RaceTime() << " s, places " << i << " and " << i + 1;
        }
        for (size_t i = 0; i < ranked.size(); ++i) EXPECT_EQ(ranked[i].racer->rank, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(race.GetStandings().Ranked().front().racer->spawnOrder, 2);  // the fastest leads
    EXPECT_EQ(race.Player()->rank, 4);
}

TEST_F(ProgressTest, FinishedRacersStayAheadInFinishingOrderAndADestroyedRacerKeepsItsPlace) {
    TrackLayout layout;
    layout.checkpointCount = 4;
    RaceManager& race = PlainRace(Track(layout), 2);
    race.totalLaps = 1;
    Steps(1);
    MoveRacers(race, layout, {30.0f, 26.0f, 20.0f});
    Seconds(0.2f);
    Seconds((layout.LapLength() + 40.0f) / 26.0f);  // the player and opponent 1 are home
    const auto& ranked = race.GetStandings().Ranked();
    ASSERT_EQ(ranked.size(), 3u);
    EXPECT_TRUE(ranked[0].finished && ranked[0].isPlayer);
    EXPECT_TRUE(ranked[1].finished);
    EXPECT_EQ(ranked[1].finishOrder, 2);
    EXPECT_FALSE(ranked[2].finished);
    EXPECT_EQ(race._raceState, RaceState::Complete);

    // The last racer's car goes: its entry stays, last, under its name, with an empty handle.
    Racer* last = ranked[2].racer.Get();
    const std::string name = ranked[2].name;
    engine::Destroy(last->Owner());
    Steps(5);
    ASSERT_EQ(race.GetStandings().Count(), 3);
    EXPECT_FALSE(race.GetStandings().Ranked()[2].racer);
    EXPECT_EQ(race.GetStandings().Ranked()[2].name, name);
}

}  // namespace
