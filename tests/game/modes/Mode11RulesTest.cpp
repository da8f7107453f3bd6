// Mode 11's rules in the stage scene as it ships, on real triggers and real cars: the car
// change 8 s after a car's first contact (and nothing for a second contact of the same car),
// the roster icons, scoring once per part and sensor up to the win, the zombie group of the
// level and the score label's text.

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Settings.h"
#include "game/modes/mode11/M11_CarCollider.h"
#include "game/modes/mode11/M11_CarManager.h"
#include "game/modes/mode11/M11_ColliderZombie.h"
#include "game/modes/mode11/M11_Manager.h"
#include "game/modes/mode11/M11_ScoreUI.h"
#include "game/modes/mode11/M11_Timer.h"
#include "game/modes/mode11/M11_ZombieManager.h"
#include "game/stage/RaceManager.h"
#include "tests/game/modes/ModeStageFixture.h"

namespace modes_test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class Mode11RulesTest : public ModeStageFixture {
protected:
    /// A Mode 11 stage of `level` with car 0, as the menu leaves it.
    RaceManager& PlayMode11(int level) {
        M11_Manager::SetLevel(level);
        M11_Manager::SetCurrentCarIndex(0);
        return PlayStage(11, level);
    }
    static M11_CarCollider& ContactZone() { return *engine::FindObjectOfType<M11_CarCollider>(); }
    /// Where the car's nose is just inside the contact zone, facing the zombies (+x).
    static Vector3 NoseInZone() {
        const engine::Bounds b = ContactZone().Owner().GetComponent<engine::Collider>()->GetBounds();
        return Vector3(b.Min().x - 1.8f, 0.05f, b.center.z);
    }
    /// The parts of the active zombie group, loose (their joints taken off).
    static std::vector<engine::Rigidbody*> LooseParts(int level) {
        SceneObject& group = *engine::FindObjectOfType<M11_ZombieManager>()->zombieList[static_cast<size_t>(level)];
        for (engine::FixedJoint* j : group.GetComponentsInChildren<engine::FixedJoint>()) engine::DestroyImmediate(*j);
        return group.GetComponentsInChildren<engine::Rigidbody>();
    }
    /// Drops `part` beside the player's car, inside the margin of its zombie sensor.
    static void BesideTheCar(engine::Rigidbody& part) {
        const engine::Transform& car = PlayerCar().GetTransform();
        part.GetTransform().SetPositionAndRotation(car.TransformPoint(Vector3(1.06f, 0.45f, -1.0f)), car.Rotation());
        part.SetVelocity(Vector3());
    }
    static void Away(engine::Rigidbody& part, int k) {
        part.GetTransform().SetPosition(PlayerCar().GetTransform().Position() + Vector3(-12.0f, 0.5f, 2.0f * static_cast<float>(k % 10)));
        part.SetVelocity(Vector3());
    }
};

TEST_F(Mode11RulesTest, ACarIsReplacedEightSecondsAfterItsFirstContactAndOnlyThen) {
    PlayMode11(0);
    const M11_CarManager& roster = *engine::FindObjectOfType<M11_CarManager>();
    ASSERT_EQ(roster.carList.size(), 4u);
    EXPECT_FALSE(roster.carList[0]->ActiveSelf());
    EXPECT_TRUE(roster.carList[3]->ActiveSelf());

    engine::Ref<SceneObject> first(&PlayerCar());
    PlaceCar(NoseInZone(), 90.0f);
    ASSERT_TRUE(RunUntil([&] { return ContactZone().HasCollided(*first); }, 1.0f));
    const float contact = engine::Time::GameTime();
    const M11_Timer& timer = *M11_Timer::Instance;
    Seconds(0.2f);
    EXPECT_TRUE(timer.Owner().ActiveInHierarchy());

    // Backing out and in again is the same car's second contact: logged, nothing started.
    PlaceCar(NoseInZone() + Vector3(-5.0f, 0.0f, 0.0f), 90.0f);
    Seconds(0.3f);
    PlaceCar(NoseInZone(), 90.0f);
    Seconds(0.3f);
    EXPECT_EQ(log.Count("这辆车已经碰撞过了"), 1);
    EXPECT_EQ(ContactZone().triggerCarName, (std::vector<std::string>{"SMOKE"}));

    ASSERT_TRUE(RunUntil([&] { return engine::Time::GameTime() >= contact + 7.9f; }, 9.0f));
    EXPECT_EQ(M11_Manager::currentCarIndex, 0);
    EXPECT_TRUE(first);
    ASSERT_TRUE(RunUntil([&] { return M11_Manager::currentCarIndex == 1; }, 0.3f));
    EXPECT_NEAR(engine::Time::GameTime() - contact, 8.0f, 0.05f);
    Frames(2);
    EXPECT_FALSE(first);  // the used car is gone
    SceneObject& next = PlayerCar();
    EXPECT_EQ(next.Name(), "RED");
    EXPECT_LT(Vector3::Distance(next.GetTransform().Position(),
                                RaceManager::instance->Mode11PlayerSpawnerTrans[1]->GetTransform().Position()),
              1.0f);
    EXPECT_FALSE(roster.carList[1]->ActiveSelf());
    EXPECT_TRUE(roster.carList[2]->ActiveSelf());
    EXPECT_TRUE(roster.carList[3]->ActiveSelf());
    EXPECT_FALSE(timer.Owner().ActiveSelf());
    Seconds(9.0f);
    EXPECT_EQ(M11_Manager::currentCarIndex, 1);  // one contact, one change
}

TEST_F(Mode11RulesTest, EachPartScoresOncePerSensorAndTwentySevenWinOnce) {
    PlayMode11(0);
    const std::vector<engine::Rigidbody*> parts = LooseParts(0);
    ASSERT_GE(parts.size(), 30u);
    const int gold = engine::Settings::GetInt("Currency", 0);
    const M11_ColliderZombie& sensor = *PlayerCar().GetComponentInChildren<M11_ColliderZombie>();
    for (int k = 0; k < 27; ++k) {
        BesideTheCar(*parts[static_cast<size_t>(k)]);
        Seconds(0.1f);
        Away(*parts[static_cast<size_t>(k)], k);
        Seconds(0.05f);
        if (k == 0) {
            EXPECT_EQ(M11_ScoreUI::Instance->score->Text(), "3%");
            BesideTheCar(*parts[0]);  // the same part again: nothing
            Seconds(0.1f);
            Away(*parts[0], 0);
            Seconds(0.05f);
        }
        ASSERT_EQ(M11_Manager::score, 3.0f * static_cast<float>(k + 1)) << "part " << k;
    }
    EXPECT_EQ(sensor.TriggerName.size(), 27u);
    EXPECT_TRUE(M11_Manager::hasWin);
    EXPECT_EQ(M11_ScoreUI::Instance->score->Text(), "81%");
    EXPECT_EQ(engine::Settings::GetInt("Currency", 0), gold + 500);

    // A fresh sensor (the next roster car's) scores a part again; the win is not paid twice.
    M11_Manager::SetCurrentCarIndex(1);
    Frames(2);
    M11_Manager::score = 99.0f;
    BesideTheCar(*parts[0]);
    Seconds(0.1f);
    EXPECT_EQ(M11_Manager::score, 100.0f);
    EXPECT_EQ(PlayerCar().GetComponentInChildren<M11_ColliderZombie>()->TriggerName, std::vector<std::string>{parts[0]->Owner().Name()});
    EXPECT_EQ(engine::Settings::GetInt("Currency", 0), gold + 500);
}

TEST_F(Mode11RulesTest, TheLevelSelectsTheZombieGroupAndIsKeptWithinTheLevels) {
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        PlayMode11(level);
        EXPECT_EQ(engine::Settings::GetInt("CurrentModeLevel"), level);
        const auto& groups = engine::FindObjectOfType<M11_ZombieManager>()->zombieList;
        ASSERT_EQ(groups.size(), 4u);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(groups[static_cast<size_t>(g)]->ActiveSelf(), g == level) << g;
        EXPECT_GE(groups[static_cast<size_t>(level)]->GetComponentsInChildren<engine::Rigidbody>().size(), 30u);
    }
    for (const auto& [asked, kept] : {std::pair{7, 3}, std::pair{-1, 0}}) {
        M11_Manager::SetLevel(asked);
        EXPECT_EQ(M11_Manager::level, kept);
        EXPECT_EQ(engine::Settings::GetInt("CurrentModeLevel"), kept);
    }
}

TEST(M11ScoreTextTest, TwoDecimalsHalvesToEvenThenPercent) {
    const std::pair<float, const char*> cases[] = {
        {81.0f, "81%"},   {12.5f, "12.5%"},  {0.125f, "0.12%"}, {0.375f, "0.38%"},
        {2.675f, "2.67%"}, {100.0f / 3.0f, "33.33%"}, {0.0f, "0%"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(M11_ScoreUI::ScoreText(value), text) << value;
}

}  // namespace
}  // namespace modes_test
