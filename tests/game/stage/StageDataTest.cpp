// The designer data of the stage and the garage: a layout naming a missing template or
// holding a bad transform is an error naming the file and the entry, only that entry is left
// out, and the stage still loads. (A file that is not JSON is refused, naming the file, by
// the engine's data assets.)

#include <gtest/gtest.h>

#include "content/menu/GarageData.h"
#include "content/stage/StageContent.h"
#include "engine/base/TextForm.h"
#include "engine/prefs/Settings.h"
#include "game/stage/RaceManager.h"
#include "racingkit/race/Racer.h"
#include "tests/game/stage/StageFixture.h"

namespace stage_test {
namespace {

using content::PlacedPoint;
using content::StageData;

// Adds nothing to the fixture, but both tests need its boot: the template checks look names up
// among the content registered there, and the refusals are read from its log.
class StageDataTest : public StageFixture {};

// Spoils a copy of the shipped stage data in memory, builds the stage from it, then checks one
// error per bad entry and that the good entries survive.
TEST_F(StageDataTest, BadEntriesAreNamedAndLeftOutAndTheStageStillLoads) {
    StageData data = content::LoadStageData();
    data.layoutFile = "StageLayout.json";
    data.spawnsFile = "ModeSpawns.json";
    // Bad entries go at the end of their lists, so the shipped ones keep their indices. The first
    // prop has a sound position and no template; the second has a real template and two
    // coordinates, so each can fail for one reason only.
    data.layout.props.push_back({"Props/NoSuchProp", {1, 0, 1}, 0});
    data.layout.props.push_back({"PlayerVehicles/RED", {1, 0}, 0});
    data.layout.robots.push_back({"NoSuchRobot", "sedan", {}});
    data.layout.fugitiveSpawnPoints.push_back({"Far away", {90, 0.6f, 1e6f}, 0});
    data.layout.robotWaves.push_back({12, 1, 0});
    // Index 1 is Mode 2. The bad point goes in front on purpose: if it were kept, or left a gap,
    // the first spawn point of the mode would no longer be "Level 1".
    data.spawns.modes[1].levels.insert(data.spawns.modes[1].levels.begin(), PlacedPoint{"Twisted", {0, 0, 10}, 1e5f});
    data.spawns.modes.push_back({13, "Mode 13", {{"Nowhere", {0, 0, 0}, 0}}});
    // Counted after both additions, so the bad props sit at this size minus 2 and minus 1. With 10
    // shipped props the size is 12 and the errors name props[10] and props[11].
    const size_t props = data.layout.props.size();
    // Replaces the build list from the boot. The two empty scenes keep the stage at index 2, and
    // the lambda holds its own copy of the data, so later edits to the local one would not reach
    // the stage.
    engine->SetBuildList({{"Start", [] {}}, {"Menu", [] {}}, {"Stage", [data] { content::BuildStageFromData(data); }}});

    // Runs the mode whose spawn list was spoiled, so the player has to be placed from what is left
    // of it.
    engine::Settings::SetInt("CurrentModeType", 2);
    Load(2);
    using engine::LogLevel;
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, engine::Format("StageLayout.json: props[{0}] \"Props/NoSuchProp\" refused: "
                                                     "no template at \"Props/NoSuchProp\"",
                                                     static_cast<int>(props) - 2)))
        << log.Dump();
    EXPECT_TRUE(log.Contains(LogLevel::Error, engine::Format("StageLayout.json: props[{0}] \"PlayerVehicles/RED\" "
                                                             "refused: position needs 3 numbers, has 2",
                                                             static_cast<int>(props) - 1)));
    // Three robots are shipped, so the added one is robots[3]; the template path is the robot's
    // name under "Robots/".
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "StageLayout.json: robots[3] \"NoSuchRobot\" refused: no template at "
                             "\"Robots/NoSuchRobot\""));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "StageLayout.json: fugitiveSpawnPoints[3] \"Far away\" refused: position"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StageLayout.json: robotWaves[2] refused: mode 12 is not a mode"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ModeSpawns.json: modes[1].levels[0] \"Twisted\" refused: yaw 100000"));
    // Eleven modes are shipped at indices 0 to 10, which puts the added one at 11.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ModeSpawns.json: modes[11] refused: mode 13 is not a mode"));

    // What is left is the stage: Mode 2's first good spawn point, the good robots and points.
    RaceManager& race = *RaceManager::instance;
    ASSERT_TRUE(RunUntil([&] { return race.Player() != nullptr; }, 1.0f));
    // Four points went in and one was refused, so three remain and the good ones have moved up.
    EXPECT_EQ(race.Mode2PlayerSpawnerTrans.size(), 3u);
    EXPECT_EQ(race.Mode2PlayerSpawnerTrans[0]->Name(), "Level 1");
    EXPECT_EQ(race.robotPrefabList.size(), 3u);
    EXPECT_EQ(race.FugitivesSpawnTransforms.size(), 3u);
}

TEST_F(StageDataTest, TheGarageKeepsWhatPassesItsChecks) {
    content::GarageFile garage;
    // One good vehicle, then one fault each: an unknown template, and a negative price on a
    // template that exists.
    garage.vehicles = {{"SMOKE", "SMOKE", 0, true}, {"Ghost", "NoSuchCar", 10, false}, {"Cheap", "RED", -1, false}};
    // The third track's name is unique among the tracks but taken by a vehicle, so the duplicate
    // check has to span both lists.
    garage.tracks = {{"Loop", 0, true, "Circuit", "Easy", 3, 4},
                     {"Odd", 0, true, "Backwards", "Easy", 3, 4},
                     {"SMOKE", 0, true, "Sprint", "Hard", 1, 2},
                     {"Long", 0, true, "Circuit", "Hard", 0, 2}};
    const content::GarageLists lists = content::GarageFromFile(garage, "Garage.json");
    // Asserted before the messages: one survivor per list shows that a refused entry is dropped
    // and not merely reported.
    ASSERT_EQ(lists.vehicles.size(), 1u);
    ASSERT_EQ(lists.tracks.size(), 1u);
    EXPECT_TRUE(
        log.Contains("Garage.json: vehicles[1] \"Ghost\" refused: no template at \"PlayerVehicles/NoSuchCar\""));
    EXPECT_TRUE(log.Contains("Garage.json: vehicles[2] \"Cheap\" refused: price -1"));
    EXPECT_TRUE(log.Contains("Garage.json: tracks[1] \"Odd\" refused: no race type \"Backwards\""));
    EXPECT_TRUE(log.Contains("Garage.json: tracks[2] \"SMOKE\" refused: the name is used twice"));
    EXPECT_TRUE(log.Contains("Garage.json: tracks[3] \"Long\" refused: laps 0"));
}

}  // namespace
}  // namespace stage_test
