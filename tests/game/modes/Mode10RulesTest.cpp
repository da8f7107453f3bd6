// Mode 10's rules in the stage scene as it ships, on real triggers and a real car: the points
// and the failure at 79, the obstacle penalty and its half-second cooldown, holding a zone
// (with and without corner sensors) and the last level's win.

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/prefs/Settings.h"
#include "framework/ui/PromptManager.h"
#include "game/modes/mode10/M10_Manager.h"
#include "game/modes/mode10/M10_ScoreUI.h"
#include "game/modes/mode10/M10_Target.h"
#include "game/stage/RaceManager.h"
#include "tests/game/modes/ModeStageFixture.h"

namespace modes_test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class Mode10RulesTest : public ModeStageFixture {
protected:
    static M10_Target& Zone() {
        M10_Target* zone = engine::FindObjectOfType<M10_Target>();
        if (!zone) ADD_FAILURE() << "no target zone";
        return *zone;
    }
    /// Runs frames until the stage scene has come back (a new stage manager with its car).
    bool RunUntilReloaded(float seconds) {
        const RaceManager* before = RaceManager::instance.Get();
        return RunUntil(
            [&] {
                dialogs.Look();
                const RaceManager* now = RaceManager::instance.Get();
                return now && now != before && now->Player();
            },
            seconds);
    }
    void Watch(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            Frames(1);
            dialogs.Look();
        }
    }
};

TEST_F(Mode10RulesTest, EightyPointsHoldSeventyNineFailOnceAndTheStageComesBackAtAHundred) {
    PlayStage(10, 0);
    const M10_ScoreUI* label = M10_ScoreUI::Instance.Get();
    ASSERT_TRUE(label && label->score);
    EXPECT_EQ(label->score->Text(), "100分");

    M10_Manager::SetScore(80);
    Watch(0.5f);
    EXPECT_FALSE(M10_Manager::HasFail);
    EXPECT_FALSE(dialogs.Seen("游戏结束"));
    EXPECT_EQ(label->score->Text(), "80分");

    M10_Manager::SetScore(79);
    M10_Manager::SetScore(60);  // a later penalty shows no second prompt
    EXPECT_TRUE(M10_Manager::HasFail);
    EXPECT_EQ(label->score->Text(), "60分");
    ASSERT_TRUE(RunUntil([&] { dialogs.Look(); return dialogs.Seen("获得金币"); }, 3.0f)) << log.Dump();
    EXPECT_EQ(dialogs["游戏结束"].content, "您的车碰撞次数太多\n游戏失败");
    EXPECT_EQ(M10_Manager::score, 100);  // before the stage reloads
    EXPECT_TRUE(RaceManager::instance);
    ASSERT_TRUE(RunUntilReloaded(3.0f));
    EXPECT_EQ(log.Count("Restart"), 1);
    EXPECT_EQ(M10_Manager::score, 100);
    EXPECT_FALSE(M10_Manager::HasFail);
    EXPECT_EQ(M10_ScoreUI::Instance->score->Text(), "100分");
}

TEST_F(Mode10RulesTest, AnObstacleTouchCostsTenPointsAtMostEveryHalfSecond) {
    struct Case {
        float gap;  ///< seconds between two touches
        std::vector<int> scores;
        bool fails;
    };
    for (const Case& c : {Case{0.6f, {90, 80, 70}, true}, Case{0.2f, {90, 90, 90}, false}}) {
        SCOPED_TRACE(c.gap);
        PlayStage(10, 0);
        // Beside a parked car: the penalty sensor (0.15 m wider than the car) overlaps it, the
        // car itself does not touch it.
        SceneObject& parked = Part("Model10Levels", "Layout 1/Parking/parkedCar 2");
        const Vector3 at = parked.GetTransform().Position() + Vector3(-0.95f - 0.9f - 0.075f, 0.05f, 0.0f);
        Seconds(0.6f);
        std::vector<int> scores;
        for (int touch = 0; touch < 3; ++touch) {
            PlaceCar(at, 0.0f);
            Seconds(0.1f);
            scores.push_back(M10_Manager::score);
            PlaceCar(at + Vector3(-3.0f, 0.0f, 0.0f), 0.0f);
            Seconds(c.gap - 0.1f);
        }
        EXPECT_EQ(scores, c.scores);
        EXPECT_EQ(M10_Manager::HasFail, c.fails);
    }
}

TEST_F(Mode10RulesTest, AZoneWithoutCornerSensorsCountsTheCarInsideWheneverItIsInTheZone) {
    PlayStage(10, 0);
    M10_Target& zone = Zone();
    zone.targetPoints.clear();
    const int gold = engine::Settings::GetInt("Currency", 0);
    // Off the zone's middle, where it would not cover the corner sensors.
    const engine::Transform& t = zone.GetTransform();
    PlaceCar(t.Position() + t.Right() * 1.2f + Vector3(0.0f, 0.05f, 0.0f), t.EulerAngles().y);
    Watch(3.2f);
    EXPECT_TRUE(zone.hasWin);
    EXPECT_EQ(engine::Settings::GetInt("Currency", 0), gold + 500);
    EXPECT_TRUE(dialogs.Seen("胜利"));
}

TEST_F(Mode10RulesTest, TheLastLevelPays2500AndConfirmingPlaysItAgain) {
    PlayStage(10, 4);
    const int gold = engine::Settings::GetInt("Currency", 0);
    const engine::Transform& t = Zone().GetTransform();
    PlaceCar(t.Position() + Vector3(0.0f, 0.05f, 0.0f), t.EulerAngles().y);
    ASSERT_TRUE(RunUntil([&] { dialogs.Look(); return dialogs.Seen("胜利"); }, 4.0f)) << log.Dump();
    EXPECT_EQ(dialogs["胜利"].content, "恭喜获得2500金币\n 您已经通关全部关卡");
    EXPECT_EQ(dialogs["胜利"].confirm, "重新开始");
    EXPECT_EQ(engine::Settings::GetInt("Currency", 0), gold + 2500);

    const auto prompt = ZEM::PromptManager::PromptWndDict.at("胜利");
    ASSERT_TRUE(prompt && prompt->ConfirmBtn);
    Tap(*prompt->ConfirmBtn);
    EXPECT_EQ(engine::Settings::GetInt("CurrentModeLevel"), 4);
    ASSERT_TRUE(RunUntilReloaded(3.0f));
    EXPECT_TRUE(dialogs.Seen("获得金币"));
    EXPECT_EQ(M10_Manager::level, 4);
    RaceManager& race = *RaceManager::instance;
    EXPECT_TRUE(race.Model10LevelGO[4]->ActiveSelf());
    EXPECT_FALSE(race.Model10LevelGO[3]->ActiveSelf());
    EXPECT_EQ(Vector3::Distance(PlayerCar().GetTransform().Position(),
                                race.Mode10PlayerSpawnerTrans[4]->GetTransform().Position()) < 1.0f,
              true);
}

}  // namespace
}  // namespace modes_test
