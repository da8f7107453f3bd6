// The race-data tracker on real frames: the gold arithmetic, the once-a-second samples of a
// moving car in whole metres, the label pair, and ResetData's credit.

#include <gtest/gtest.h>

#include "engine/base/TextForm.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Label.h"
#include "game/stage/RaceDataWnd.h"
#include "game/stage/ResourceManager.h"
#include "racingkit/economy/PlayerData.h"
#include "tests/game/stage/StageFixture.h"

namespace stage_test {
namespace {

using engine::SceneObject;
using engine::Vector3;

/// Moves its object along +x at `speed` m/s each frame.
class Mover : public engine::Component {
public:
    float speed = 0.0f;
    void OnUpdate() override {
        GetTransform().SetPosition(GetTransform().Position() + Vector3(speed * engine::Time::DeltaTime(), 0, 0));
    }
};

TEST(RaceGoldTest, FivePerFullSixSecondsAndOnePerFullTenMetres) {
    struct Case {
        int seconds, metres, gold;
    };
    for (const Case c :
         {Case{59, 0, 45}, Case{60, 0, 50}, Case{0, 99, 9}, Case{0, 100, 10}, Case{5, 9, 0}, Case{125, 1234, 223}})
        EXPECT_EQ(ResourceManager::GoldFor(c.seconds, c.metres), c.gold) << c.seconds << " s, " << c.metres << " m";
}

class RaceDataTest : public StageFixture {
protected:
    /// A tracker following a car that moves at `speed`, with the label pair.
    ResourceManager& Track(float speed) {
        car_ = &SceneObject::Create("Car");
        car_->AddComponent<Mover>().speed = speed;
        auto& tracker = SceneObject::Create("ResourceManager").AddComponent<ResourceManager>();
        tracker.currentCar = car_;
        tracker.currentPoint = car_->GetTransform().Position();
        auto& wnd = SceneObject::Create("RaceDataWnd").AddComponent<RaceDataWnd>();
        wnd.raceTimeText = &SceneObject::Create("Time").AddComponent<engine::Label>();
        wnd.raceDistText = &SceneObject::Create("Dist").AddComponent<engine::Label>();
        wnd_ = &wnd;
        return tracker;
    }
    engine::Ref<SceneObject> car_;
    engine::Ref<RaceDataWnd> wnd_;
};

TEST_F(RaceDataTest, SamplesEverySecondInWholeMetresAndShowsThem) {
    // A sample comes on the first frame at or after a full second, and that frame adds no
    // time: at 60 frames a second, one sample every 61 or 62 frames (as the sum of the
    // frame times reaches 1 s).
    ResourceManager& slow = Track(0.9f);
    Seconds(10.6f);
    EXPECT_EQ(slow.currentRaceTime, 10);
    EXPECT_EQ(slow.currentRaceDis, 0);  // 0.9 m a sample, the fraction dropped each time

    // 5 m/s: steps of 5.1 m or so, 5 whole metres each.
    ResourceManager& fast = Track(5.0f);
    Seconds(4.2f);
    EXPECT_EQ(fast.currentRaceDis, 20);
    EXPECT_EQ(wnd_->raceTimeText->Text(), engine::ToText(fast.currentRaceTime) + "秒");
    EXPECT_EQ(wnd_->raceDistText->Text(), engine::ToText(fast.currentRaceDis) + "米");

    // A car put 30 m away counts the jump at the next sample.
    const int before = fast.currentRaceDis;
    car_->GetComponent<Mover>()->speed = 0.0f;
    Seconds(1.05f);
    const int still = fast.currentRaceDis;
    car_->GetTransform().SetPosition(car_->GetTransform().Position() + Vector3(0, 0, 30));
    Seconds(1.05f);
    EXPECT_GE(still, before);
    EXPECT_EQ(fast.currentRaceDis, still + 30);
}

TEST_F(RaceDataTest, ResetDataCreditsTheComputedGoldAndCountsAgain) {
    ResourceManager& tracker = Track(0.0f);
    Seconds(3.05f);
    // Nothing earned: nothing credited, not even a balance written.
    tracker.ResetData();
    EXPECT_FALSE(engine::Settings::HasKey("Currency"));
    EXPECT_EQ(tracker.raceStartTime, static_cast<int>(engine::Time::GameTime()));

    engine::Settings::SetInt("Currency", 500);
    tracker.currentRaceDis = 1200;
    tracker.currentRaceTime = 13;
    tracker.CaculateAddGold();
    EXPECT_EQ(tracker.addGoldNum, 130);
    tracker.ResetData();
    EXPECT_EQ(engine::Settings::GetInt("Currency"), 630);
    EXPECT_EQ(tracker.currentRaceDis, 0);
}

}  // namespace
}  // namespace stage_test
