// The stage manager's spawning in the one stage scene: the player at the spawn point of the
// mode and level (with the tracker told where), the level objects of the level, robots and
// fugitives from the scene's start bindings, and a stage without a player template.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/prefs/Settings.h"
#include "game/stage/ModeHooks.h"
#include "game/stage/RaceManager.h"
#include "game/stage/ResourceManager.h"
#include "racingkit/race/Racer.h"
#include "tests/game/stage/StageFixture.h"

namespace stage_test {
namespace {

using engine::SceneObject;
using engine::Vector3;

/// Horizontal distance, and at most `rise` above (things spawned fall a little at once).
bool Near(Vector3 at, Vector3 point, float rise = 0.3f) {
    return std::hypot(at.x - point.x, at.z - point.z) < 0.1f && at.y <= point.y + 0.01f && at.y > point.y - rise;
}

Vector3 PositionOf(const engine::Ref<SceneObject>& o) { return o->GetTransform().Position(); }

std::vector<SceneObject*> Tagged(const char* tag) { return engine::FindAllWithTag(tag); }

class StageSpawnTest : public StageFixture {};

TEST_F(StageSpawnTest, ThePlayerStartsAtTheSpawnPointOfItsModeAndLevel) {
    struct Case {
        int mode;
        int level;
        size_t entry;  ///< of the mode's spawn list
    };
    // Mode 10 spawns by the Mode 10 level (stored level 3), Mode 11 by the roster car (0).
    for (const Case c : {Case{1, 0, 0}, Case{2, 1, 1}, Case{5, 2, 2}, Case{6, 1, 1}, Case{8, 1, 1}, Case{9, 2, 2},
                         Case{10, 3, 3}, Case{11, 2, 0}}) {
        SCOPED_TRACE(engine::Format("mode {0} level {1}", c.mode, c.level));
        RaceManager& race = PlayStage(c.mode, c.level);
        const auto mode = static_cast<GameContentModeEnum>(c.mode);
        const Vector3 point = PositionOf(race.PlayerSpawnerTrans(mode)->at(c.entry));
        SceneObject& car = race.Player()->Owner();
        EXPECT_TRUE(Near(car.GetTransform().Position(), point)) << engine::ToText(car.GetTransform().Position());
        const ResourceManager* tracker = ResourceManager::Instance();
        ASSERT_NE(tracker, nullptr);
        EXPECT_EQ(tracker->currentCar.Get(), &car);
        EXPECT_TRUE(Near(tracker->currentPoint, point, 0.0f + 0.3f));
    }
}

TEST_F(StageSpawnTest, OnlyTheLevelsObjectsTakePart) {
    // Mode 10: the Mode 10 level picks its layout (stored 9 clamps to the last, 4, and is stored back).
    RaceManager& parking = PlayStage(10, 9);
    EXPECT_EQ(ModeHooks::Current().Mode10Level(), 4);
    EXPECT_EQ(engine::Settings::GetInt("CurrentModeLevel"), 4);
    ASSERT_EQ(parking.Model10LevelGO.size(), 5u);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(parking.Model10LevelGO[k]->ActiveSelf(), k == 4) << "layout " << k;

    // Another mode: layout 0 only; the speed bumps of its level only.
    RaceManager& race = PlayStage(3, 1);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(race.Model10LevelGO[k]->ActiveSelf(), k == 0) << "layout " << k;
    ASSERT_EQ(race.Mode6JiansudaiGO.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(race.Mode6JiansudaiGO[k]->ActiveSelf(), k == 1) << "bumps " << k;

    // A level past the groups: none of them.
    RaceManager& beyond = PlayStage(6, 7);
    for (size_t k = 0; k < 3; ++k) EXPECT_FALSE(beyond.Mode6JiansudaiGO[k]->ActiveSelf()) << "bumps " << k;
}

TEST_F(StageSpawnTest, RobotsAndFugitivesComeFromTheStagesStartBindings) {
    // Mode 9's wave: three robots beside the player's spawn point, 10 m apart.
    RaceManager& robots = PlayStage(9, 0);
    const Vector3 spawn = PositionOf(robots.Mode9PlayerSpawnerTrans[0]);
    EXPECT_TRUE(Near(PositionOf(robots.robotSpawnerTrans), spawn, 0.0f + 0.01f));
    const auto spawned = Tagged("AviodAI");
    ASSERT_EQ(spawned.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const float step = 10.0f * static_cast<float>(i + 1);
        EXPECT_TRUE(Near(spawned[i]->GetTransform().Position(), spawn + Vector3(step, 1.0f, step)))
            << spawned[i]->Name() << " at " << engine::ToText(spawned[i]->GetTransform().Position());
    }

    // Mode 8's wave: two fugitives at one of the fugitive points, no robots.
    RaceManager& chase = PlayStage(8, 0);
    const auto fugitives = Tagged("AviodAI");
    ASSERT_EQ(fugitives.size(), 2u);
    bool atAPoint = false;
    for (const auto& point : chase.FugitivesSpawnTransforms)
        atAPoint = atAPoint || Near(fugitives[0]->GetTransform().Position(), PositionOf(point), 1.0f);
    EXPECT_TRUE(atAPoint) << engine::ToText(fugitives[0]->GetTransform().Position());

    // Other modes spawn neither; the calls themselves keep to the templates and to Mode 8.
    RaceManager& race = PlayStage(1, 0);
    EXPECT_TRUE(Tagged("AviodAI").empty());
    race.SpawnFugitive(2);
    race.robotPrefabList.resize(2);
    race.SpawnRobot(3);
    race.SpawnRobot(0);
    EXPECT_EQ(Tagged("AviodAI").size(), 2u);
}

TEST_F(StageSpawnTest, WithoutAPlayerTemplateNothingSpawnsAndNoCountdownStarts) {
    engine::Settings::SetString("PlayerVehicle", "NoSuchCar");
    Load(2);
    Frames(10);
    RaceManager& race = *RaceManager::instance;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Please add a player vehicle!"));
    EXPECT_TRUE(race.Racers().empty());
    EXPECT_EQ(race._raceState, racingkit::RaceState::StartingGrid);
}

}  // namespace
}  // namespace stage_test
