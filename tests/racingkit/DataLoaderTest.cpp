// The preference loader: the kit keys the garage stores, applied to the stage manager when it
// is created, and what it does with values it cannot use.

#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs/Settings.h"
#include "racingkit/race/DataLoader.h"
#include "tests/racingkit/RaceKitFixture.h"

namespace {

using namespace racingkit;
using engine::SceneObject;
using engine::Settings;

// Each test writes its keys to Settings first and calls Stage() afterwards, because the loader
// reads them when the scene comes alive. Stage() returns the manager, and the tests compare its
// fields and the captured log with what was stored.
class DataLoaderTest : public racingkit_test::RaceKitFixture {
protected:
    /// A stage scene's manager and loader, created together as a scene load creates them.
    RaceManager& Stage() {
        auto& root = SceneObject::Create("Stage");
        // The root stays inactive while the components are added and the fields filled in, so the
        // loader does its work at SetActive(true). On an active root the assignments below would
        // come too late and overwrite the values it had applied.
        root.SetActive(false);
        SceneObject::Create("DataLoader", root).AddComponent<DataLoader>();
        auto& race = SceneObject::Create("RaceManager", root).AddComponent<RaceManager>();
        // These scene values differ from what the cases below expect of a usable key, so a field
        // shows whether the stored value was applied or the scene's was kept.
        race.playerName = "Scene name";
        race.totalLaps = 3;
        race.totalRacers = 4;
        race.aiDifficulty = AiDifficulty::Medium;
        race._raceType = RaceType::Circuit;
        root.SetActive(true);
        return race;
    }
};

struct KeyCase {
    const char* name;
    // Runs before the stage exists; check runs once it has been activated.
    std::function<void()> store;
    std::function<void(const RaceManager&)> check;
    const char* warning;  ///< a logged warning, or nullptr
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages, instead of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, so the cases keep using Stage() and the log from the
// ordinary fixture.
class DataLoaderKeysTest : public DataLoaderTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DataLoaderKeysTest, TheStoredKeysReachTheStageManagerWhenItIsCreated) {
    const KeyCase& c = GetParam();
    c.store();
    const RaceManager& race = Stage();
    c.check(race);
    // The log is checked after the fields, so a case with an unusable value proves two things: the
    // scene's value survived, and the refusal was reported.
    if (c.warning)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << log.Dump();
    else
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "")) << log.Dump();
}

// The case names become part of the test names through the lambda at the end. GoogleTest wants
// these unique and made of letters, digits and underscores, so a new case needs a name without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, DataLoaderKeysTest,
    ::testing::Values(
        KeyCase{"nothing_stored", [] {},
                [](const RaceManager& r) {
                    EXPECT_EQ(r.playerName, "Scene name");
                    EXPECT_EQ(r.totalLaps, 3);
                    EXPECT_EQ(r.totalRacers, 4);
                    EXPECT_EQ(r.aiDifficulty, AiDifficulty::Medium);
                    EXPECT_EQ(r._raceType, RaceType::Circuit);
                },
                nullptr},
        KeyCase{"every_key",
                [] {
                    Settings::SetString("PlayerName", "Ada");
                    Settings::SetInt("Laps", 5);
                    Settings::SetInt("Opponents", 2);
                    // The enums are stored by name, not by number, and a name that matches no
                    // enumerator leaves the scene's value in place, as the unknown_ cases show.
                    Settings::SetString("AiDifficulty", "Hard");
                    Settings::SetString("RaceType", "Drift");
                },
                [](const RaceManager& r) {
                    EXPECT_EQ(r.playerName, "Ada");
                    EXPECT_EQ(r.totalLaps, 5);
                    EXPECT_EQ(r.totalRacers, 3);  // opponents + the player
                    EXPECT_EQ(r.aiDifficulty, AiDifficulty::Hard);
                    EXPECT_EQ(r._raceType, RaceType::Drift);
                },
                nullptr},
        KeyCase{"time_trial_by_name", [] { Settings::SetString("RaceType", "TimeTrial"); },
                [](const RaceManager& r) { EXPECT_EQ(static_cast<int>(r._raceType), 2); }, nullptr},
        KeyCase{"no_opponents", [] { Settings::SetInt("Opponents", 0); },
                [](const RaceManager& r) { EXPECT_EQ(r.totalRacers, 1); }, nullptr},
        KeyCase{"empty_name_kept", [] { Settings::SetString("PlayerName", ""); },
                [](const RaceManager& r) { EXPECT_EQ(r.playerName, "Scene name"); }, nullptr},
        KeyCase{"no_laps", [] { Settings::SetInt("Laps", 0); },
                [](const RaceManager& r) { EXPECT_EQ(r.totalLaps, 3); }, "Stored lap count 0 ignored"},
        KeyCase{"negative_opponents", [] { Settings::SetInt("Opponents", -2); },
                [](const RaceManager& r) { EXPECT_EQ(r.totalRacers, 4); }, "Stored opponent count -2 ignored"},
        KeyCase{"unknown_difficulty", [] { Settings::SetString("AiDifficulty", "Insane"); },
                [](const RaceManager& r) { EXPECT_EQ(r.aiDifficulty, AiDifficulty::Medium); },
                "Unknown AI difficulty \"Insane\" ignored"},
        KeyCase{"unknown_race_type", [] { Settings::SetString("RaceType", "Demolition"); },
                [](const RaceManager& r) { EXPECT_EQ(r._raceType, RaceType::Circuit); },
                "Unknown race type \"Demolition\" ignored"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataLoaderTest, ThePlayerVehicleComesFromTheResourceFolder) {
    // The template has to exist before Stage(), since the loader looks it up while the scene is
    // being activated.
    SceneObject& sedan = CarTemplate("Sedan");
    Settings::SetString("PlayerVehicle", "Sedan");
    const RaceManager& race = Stage();
    // Compares addresses: the manager holds the template itself, and cars are cloned from it
    // later.
    EXPECT_EQ(race.playerCar.Get(), &sedan);
    EXPECT_TRUE(log.Contains("Loading Player Vehicle : Sedan"));
}

TEST_F(DataLoaderTest, AStoredVehicleWithoutATemplateLeavesNoneAndTheStageSaysSo) {
    Settings::SetString("PlayerVehicle", "Missing");
    RaceManager& race = Stage();
    EXPECT_FALSE(race.playerCar);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No vehicle template at \"PlayerVehicles/Missing\""));
    // Racers are spawned in the first step, so this is where the manager notices that it has no
    // car to clone. The loader's own error was already logged during Stage().
    Steps(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Please add a player vehicle!"));
}

}  // namespace
