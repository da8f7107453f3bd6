// The mode content from designer data that is wrong in places: a malformed file is one error
// naming it; a bad entry is an error naming the file and the entry, and only it is left out.

#include <gtest/gtest.h>

#include "content/modes/ModeBuilders.h"
#include "content/modes/ModeData.h"
#include "engine/core/SceneObject.h"
#include "game/modes/mode10/M10_Target.h"
#include "game/stage/RaceManager.h"
#include "tests/support/EngineFixture.h"

namespace modes_test {
namespace {

class ModeContentTest : public testing_support::EngineFixture {};

TEST_F(ModeContentTest, BadEntriesAreLeftOutByNameAndAMalformedFileIsOneError) {
    // A broken text and a well-formed one with the wrong type, a string for breakForce, count
    // alike as malformed: the result tests false and the log names the file given as the second
    // argument.
    EXPECT_FALSE(content::ParseMode10("{\"levels\": [", "bad.json"));
    EXPECT_FALSE(content::ParseMode11("{\"breakForce\": \"strong\"}", "worse.json"));
    EXPECT_TRUE(log.Contains("The mode data bad.json is malformed"));
    EXPECT_TRUE(log.Contains("The mode data worse.json is malformed"));

    // Level A has one good obstacle and three bad ones. The ghost kind has a zero in its size, so
    // the obstacle naming it finds no kind; [1, 2] lacks a coordinate; yaw 9999 is refused. Level
    // C is sound but comes third.
    const auto data = content::ParseMode10(R"({
      "obstacleKinds": [{"kind": "cone", "size": [0.5, 0.8, 0.5], "colour": [1, 0.5, 0]},
                        {"kind": "ghost", "size": [0, 1, 1], "colour": [1, 1, 1]}],
      "levels": [
        {"name": "A", "zone": {"position": [0, 0, 0], "size": [3, 2, 6], "sensorRectangle": [0.3, 1]},
         "obstacles": [{"kind": "cone", "position": [2, 0, 0]}, {"kind": "ghost", "position": [3, 0, 0]},
                       {"kind": "cone", "position": [1, 2]}, {"kind": "cone", "position": [4, 0, 0], "yaw": 9999}]},
        {"name": "B", "zone": {"position": [0, 0, 0], "size": [3, 2, 6], "sensorRectangle": [2, 1]}},
        {"name": "C", "zone": {"position": [0, 0, 0], "size": [3, 2, 6]}}
      ]})", "levels.json");
    // Bad entries must not fail the whole parse, and the result is dereferenced below, so the test
    // stops here without it.
    ASSERT_TRUE(data);
    engine::SceneObject& holder = engine::SceneObject::Create("Stage");
    holder.SetActive(false);  // built, not run
    auto& race = holder.AddComponent<RaceManager>();
    // Two slots for three levels: A and B are matched by position and C has none, which gives the
    // count message below.
    for (const char* slot : {"Slot A", "Slot B"}) race.Model10LevelGO.emplace_back(&engine::SceneObject::Create(slot, holder));
    content::BuildMode10Layouts(race, *data, "levels.json");

    EXPECT_TRUE(log.Contains("levels.json: obstacleKinds[1] \"ghost\" refused"));
    EXPECT_TRUE(log.Contains("levels.json: levels[0] \"A\".obstacles[1] \"ghost\" refused: no obstacle kind \"ghost\""));
    EXPECT_TRUE(log.Contains("levels.json: levels[0] \"A\".obstacles[2] \"cone\" refused: position needs 3 numbers"));
    EXPECT_TRUE(log.Contains("levels.json: levels[0] \"A\".obstacles[3] \"cone\" refused: yaw"));
    EXPECT_TRUE(log.Contains("levels.json: levels[1] \"B\".zone refused: sensorRectangle"));
    EXPECT_TRUE(log.Contains("levels.json: 3 levels for 2 layout slots"));
    engine::SceneObject* a = holder.Find("Slot A/Parking");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->Find("M10_Target"));
    // Names count from 1 and messages from 0, so obstacles[0] is "cone 1". Numbers follow the
    // place in the list, so the names looked for next are those the refused entries would have
    // had.
    EXPECT_TRUE(a->Find("cone 1"));
    EXPECT_FALSE(a->Find("ghost 2") || a->Find("cone 3") || a->Find("cone 4"));
    // The accepted sensorRectangle [0.3, 1] yields four sensors.
    EXPECT_EQ(a->Find("M10_Target")->GetComponent<M10_Target>()->targetPoints.size(), 4u);
    EXPECT_FALSE(holder.Find("Slot B/Parking/M10_Target"));
}

}  // namespace
}  // namespace modes_test
