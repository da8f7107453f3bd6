// Restart and Exit of the stage UI from a running and from a paused stage: the gold summary
// with the tracker's amount, the result native request, the time scale, the stage reloaded
// (or the menu loaded) 1.5 s of game time later, Mode 11 reset by Restart only, and the gold
// credited as the summary shows, whether a control or the modes' code left the stage.

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/prefs/Settings.h"
#include "framework/ui/HUDWnd.h"
#include "game/stage/ModeHooks.h"
#include "game/stage/RaceManager.h"
#include "game/stage/RaceUI.h"
#include "game/stage/ResourceManager.h"
#include "game/stage/autoplay/ControlTap.h"
#include "racingkit/race/Racer.h"
#include "tests/game/stage/StageFixture.h"
#include "vehicle/FollowDriver.h"

namespace stage_test {
namespace {

using engine::Time;

class LeaveStageTest : public StageFixture {
protected:
    /// A Mode 1 stage whose car has driven itself for a while, so there is gold to show.
    RaceManager& DriveAWhile() {
        RaceManager& race = PlayStage(1, 0);
        race.Player()->Owner().AddComponent<vehicle::FollowDriver>().SetTarget(race.FirstWaypoint());
        Seconds(9.0f);
        return race;
    }
    /// Frames until `seconds` of game time have passed since `from` (failing when the game
    /// clock stands still for 10 s of frames).
    void UntilGameTime(double from, float seconds) {
        EXPECT_TRUE(RunUntil([&] { return Time::GameTime() - from >= seconds; }, 10.0f)) << "the game clock stands";
    }
};

TEST_F(LeaveStageTest, RestartAndExitShowTheGoldThenLeaveAfterTheSummary) {
    enum class Leave { Restart, Exit };
    struct Case {
        Leave leave;
        bool paused;
    };
    for (const Case c :
         {Case{Leave::Restart, false}, Case{Leave::Restart, true}, Case{Leave::Exit, false}, Case{Leave::Exit, true}}) {
        SCOPED_TRACE(std::string(c.leave == Leave::Restart ? "Restart" : "Exit") + (c.paused ? " paused" : " running"));
        log.Clear();
        RaceManager& race = DriveAWhile();
        RaceUI& ui = *RaceUI::instance;
        ResourceManager& tracker = *ResourceManager::Instance();
        DefaultModeHooks::state.mode11CarIndex = 2;
        DefaultModeHooks::state.mode11Fail = DefaultModeHooks::state.mode11Win = true;
        const int goldBefore = engine::Settings::GetInt("Currency", 0);
        const int expected = ResourceManager::GoldFor(tracker.currentRaceTime, tracker.currentRaceDis);
        ASSERT_GT(expected, 0);

        if (c.paused) {
            // The player's way: the pause button, then the pause panel's control.
            Tap(Part("StageUI", "RacePanel/PauseButton"));
            ASSERT_EQ(race._raceState, racingkit::RaceState::Paused);
            ASSERT_EQ(Time::TimeScale(), 0.0f);
            Tap(Part("StageUI", c.leave == Leave::Restart ? "PausePanel/Restart" : "PausePanel/Exit"));
        } else {
            // The modes' way: a call from code.
            c.leave == Leave::Restart ? ui.Restart() : ui.Exit();
        }
        const double asked = Time::GameTime();
        ZEM::HUDWnd* summary = autoplay::ShownDialog("获得金币");
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->contentText->Text(), "恭喜您获得了" + std::to_string(expected) + "金币");
        EXPECT_TRUE(log.Contains("Result Native"));
        EXPECT_FALSE(ui.pausePanel->ActiveSelf());
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_EQ(engine::Settings::GetInt("Currency", 0), goldBefore + expected);

        UntilGameTime(asked, 1.4f);
        EXPECT_EQ(RaceManager::instance.Get(), &race) << "left before the summary closed";
        UntilGameTime(asked, 1.6f);
        Frames(1);
        EXPECT_EQ(ActiveScene(), c.leave == Leave::Restart ? 2 : 1);
        EXPECT_FALSE(autoplay::ShownDialog("获得金币"));
        const bool reset = c.leave == Leave::Restart;
        EXPECT_EQ(DefaultModeHooks::state.mode11CarIndex, reset ? 0 : 2);
        EXPECT_EQ(DefaultModeHooks::state.mode11Fail, !reset);
        EXPECT_EQ(DefaultModeHooks::state.mode11Win, !reset);
    }
}

TEST_F(LeaveStageTest, ExitFromARunningStageLeavesTheTimeScaleAlone) {
    DriveAWhile();
    Time::SetTimeScale(0.5f);
    RaceUI::instance->Exit();
    const double asked = Time::GameTime();
    UntilGameTime(asked, 1.6f);
    Frames(1);
    EXPECT_EQ(ActiveScene(), 1);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(LeaveStageTest, WithoutAHudWindowTheStageIsLeftAtOnceInsteadOfNever) {
    // A window template without its window: the summary cannot show, so nothing would close it.
    engine::Resources::RegisterTemplate("UI/Wnd/HUDWnd", [](engine::SceneObject&) {});
    DriveAWhile();
    RaceUI::instance->Exit();
    Frames(1);
    EXPECT_TRUE(log.Contains("没有获取到 HUD 预制体"));
    EXPECT_EQ(ActiveScene(), 1);
}

}  // namespace
}  // namespace stage_test
