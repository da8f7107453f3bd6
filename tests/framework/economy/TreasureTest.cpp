// The treasure chest: opened by the chest button through the dispatcher, the pause, the eased
// slide on unscaled time, the per-frame drain, the reward at 70 % (mid-slide or on a tap),
// the automatic chest every 120 s, and the shut gate.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/ProcessState.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "framework/economy/LoopTreasureWndOnEnable.h"
#include "framework/economy/TreasureBtn.h"
#include "framework/economy/TreasureWnd.h"
#include "tests/framework/economy/EconomyFixture.h"

namespace {

using namespace engine;
using ZEM::LoopTreasureWndOnEnable;
using ZEM::TreasureWnd;

// Plays the chest through taps and frames and reads the outcome from the log, the time scale, the
// window's fields and the reward count. Lengths come in two forms: fractions of the bar in
// _progress and _slideToP, and units in Fill, so 0.2 stands for 40 units on the 200-unit bar.
class TreasureTest : public economy_test::EconomyFixture {
protected:
    TreasureTest() {
        // The handler holds the fixture's `this` and is not removed here, so it must not be called
        // once the fixture is gone; ProcessState::ResetAll empties the event, as the last test
        // shows.
        TreasureWnd::TreasureShowReward.Add([this] { ++rewards; });
    }

    /// Opens the chest with the menu's chest button and lets it start on a 200-unit bar.
    TreasureWnd& OpenByButton() {
        BuildMenu();
        Step();  // the button starts and asks the gate
        TapPart("TreasureBtn");
        TreasureWnd* wnd = TreasureWnd::instance.Get();
        EXPECT_NE(wnd, nullptr) << "the button opens the chest";
        // The width must be set before the Step that starts the window, because _fullWidth is
        // measured there.
        wnd->slider->GetRectTransform()->SetSizeDelta({200.0f, 32.0f});
        Step();  // the window starts
        return *wnd;
    }
    void TapOpen(TreasureWnd& wnd) { Tap(*wnd.open); }
    static float Fill(const TreasureWnd& wnd) { return wnd.hander->GetRectTransform()->Width(); }
    static bool Shown(const TreasureWnd& wnd) { return wnd.Owner().ActiveSelf(); }
    /// A tap that pushes by exactly `units`.
    static void FixStep(TreasureWnd& wnd, int units) { wnd.stepMinPixels = wnd.stepMaxPixels = units; }

    int rewards = 0;
};

TEST_F(TreasureTest, TheChestButtonOpensAPausingWindowWhoseTapsSlideOnUnscaledTime) {
    TreasureWnd& wnd = OpenByButton();
    EXPECT_TRUE(log.Contains("宝箱显示成功"));
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the game pauses";
    EXPECT_EQ(wnd.Owner().GetScene(), &engine->SurvivorScene()) << "made from the template, kept across loads";
    ASSERT_TRUE(wnd.treasureGO);
    EXPECT_TRUE(wnd.treasureGO->ActiveSelf());
    EXPECT_EQ(wnd._fullWidth, 200.0f);
    EXPECT_EQ(Fill(wnd), 0.0f);

    FixStep(wnd, 40);
    const float gameTime = Time::GameTime();
    TapOpen(wnd);
    EXPECT_TRUE(wnd._sliding);
    EXPECT_EQ(wnd._slideToP, 0.2f);
    Step(7);  // 7/60 s of 0.35 s: t = 1/3, eased 1 − (2/3)³
    // 1 − 8/27 ≈ 0.7037, so _progress should be near 0.1407 and the fill near 28.15 units.
    const float eased = 1.0f - std::pow(2.0f / 3.0f, 3.0f);
    EXPECT_NEAR(wnd._progress, 0.2f * eased, 1e-4f);
    EXPECT_NEAR(Fill(wnd), 40.0f * eased, 1e-2f);
    // The slide's 0.35 s end with frame 21 and this runs to frame 22; the tolerance of 0.2 below
    // leaves room for one frame's drain of 0.15 units.
    Step(15);
    EXPECT_FALSE(wnd._sliding);
    EXPECT_NEAR(Fill(wnd), 40.0f, 0.2f);
    EXPECT_EQ(Time::GameTime(), gameTime) << "game time stood still all along";

    // The random push: every tap adds 40 … 59 units, 20 % … 29.5 % of this bar.
    wnd.stepMinPixels = 40;
    wnd.stepMaxPixels = 59;
    for (int i = 0; i < 20; ++i) {
        // No frame runs between these taps, so after the first one each lands while a slide is
        // still going. With _progress put back to 0, _slideToP is the new push alone and stays
        // well under the 0.7 mark.
        wnd._progress = 0.0f;
        TapOpen(wnd);
        const float units = wnd._slideToP * 200.0f;
        EXPECT_GE(units, 39.99f);
        EXPECT_LE(units, 59.01f);
        EXPECT_NEAR(units, std::round(units), 1e-3f) << "whole units";
    }
}

TEST_F(TreasureTest, BetweenSlidesTheBarDrainsAFixedAmountEveryFrame) {
    TreasureWnd& wnd = OpenByButton();
    FixStep(wnd, 40);
    TapOpen(wnd);
    while (wnd._sliding) Step();
    // The drain may already have begun when the loop ends, so the later checks count from this
    // reading and not from 40.
    const float start = Fill(wnd);
    EXPECT_NEAR(start, 40.0f, 0.2f);
    Step(100);
    EXPECT_NEAR(Fill(wnd), start - 15.0f, 1e-2f) << "0.15 units a frame, 7.5 % of a 200-unit bar";
    // 100 frames now last 3.3 s instead of 1.7 s, yet the loss is again 100 × 0.15 = 15 units.
    Step(100, 1.0f / 30.0f);
    EXPECT_NEAR(Fill(wnd), start - 30.0f, 1e-2f) << "by frames, not by seconds";
    // About 10 units remain and 400 frames would take 60, so the drain has to stop at 0.
    Step(400);
    EXPECT_EQ(Fill(wnd), 0.0f) << "never below empty";
}

TEST_F(TreasureTest, TheFourthTapReachesTheMarkMidSlideAndAsksForTheVideoAtOnce) {
    TreasureWnd& wnd = OpenByButton();
    FixStep(wnd, 40);
    for (int i = 0; i < 3; ++i) {
        TapOpen(wnd);
        while (wnd._sliding) Step();
    }
    EXPECT_NEAR(wnd._progress, 0.6f, 2e-3f);
    EXPECT_TRUE(Shown(wnd));
    EXPECT_EQ(rewards, 0);

    TapOpen(wnd);  // towards 0.8: the eased slide passes 0.7 on its 5th frame
    int frames = 0;
    while (Shown(wnd) && frames < 30) {
        Step();
        ++frames;
    }
    // Frame 4 gives 0.6 + 0.2 × 0.470 ≈ 0.694, still short of the mark; frame 5 gives 0.6 + 0.2 ×
    // 0.558 ≈ 0.712.
    EXPECT_EQ(frames, 5) << "mid-slide, well before its end (21 frames)";
    EXPECT_FALSE(Shown(wnd));
    EXPECT_TRUE(log.Contains("激励视频"));
    EXPECT_EQ(log.Count("请求调用激励视频"), 1);
    EXPECT_EQ(rewards, 1) << "the video paid out: TreasureShowReward";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(wnd._progress, 0.0f);
    EXPECT_FALSE(wnd._sliding);
    EXPECT_EQ(Fill(wnd), 0.0f);

    // Reopened: the same window, no second pause, the bar empty.
    TreasureWnd::Open();
    EXPECT_EQ(TreasureWnd::instance.Get(), &wnd);
    EXPECT_TRUE(Shown(wnd));
    EXPECT_TRUE(wnd.treasureGO->ActiveSelf());
    EXPECT_EQ(wnd._progress, 0.0f);
    Step();
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "only the first appearance pauses";
}

TEST_F(TreasureTest, ATapAtTheMarkRewardsWithoutSliding) {
    TreasureWnd& wnd = OpenByButton();
    // Short of 0.7 by 0.00005: the mark is compared with a small tolerance, so rounding in
    // _progress does not cost an extra tap.
    wnd._progress = 0.7f - 0.00005f;
    TapOpen(wnd);
    EXPECT_FALSE(Shown(wnd)) << "at once, within the tap";
    EXPECT_FALSE(wnd._sliding);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TreasureTest, TheAutomaticChestOpensEvery120SecondsOncePerProcess) {
    auto panels = BuildMenu();
    EXPECT_TRUE(LoopTreasureWndOnEnable::isLooping);
    EXPECT_TRUE(panels.loopTreasure->IsCallPending("ShowTreasure"));
    Advance(119.5f, 0.25f);
    EXPECT_FALSE(TreasureWnd::instance) << "not before 120 s";
    Advance(1.0f, 0.25f);
    ASSERT_TRUE(TreasureWnd::instance);
    TreasureWnd& wnd = *TreasureWnd::instance;
    EXPECT_TRUE(Shown(wnd));
    EXPECT_EQ(Time::TimeScale(), 0.0f);

    Advance(300.0f, 0.25f);  // paused: the repetition waits with game time
    // Puts the bar at the mark so that the next tap closes the window, which sets the time scale
    // back to 1 and lets the repetition go on.
    wnd._progress = 0.7f;
    TapOpen(wnd);
    ASSERT_FALSE(Shown(wnd));
    Advance(119.0f, 0.25f);
    EXPECT_FALSE(Shown(wnd));
    Advance(1.5f, 0.25f);
    EXPECT_TRUE(Shown(wnd)) << "again 120 s after the game ran on";

    // A later copy of the trigger (another scene's) starts nothing.
    auto& again = SceneObject::Create("LoopTreasureWnd").AddComponent<LoopTreasureWndOnEnable>();
    // isLooping is already set by the menu's trigger, so this one schedules no call.
    EXPECT_FALSE(again.IsCallPending("ShowTreasure"));
}

TEST_F(TreasureTest, AShutGateOpensNothingAndAWindowMadeOtherwiseHidesItsChestWithoutPausing) {
    StartAds();
    // The gate has to be shut before the menu is built: the loop trigger asks as soon as it is
    // enabled, and the button asks at its start and keeps the answer.
    limit->open = false;
    auto panels = BuildMenu();
    EXPECT_FALSE(LoopTreasureWndOnEnable::isLooping);
    EXPECT_FALSE(panels.loopTreasure->IsCallPending("ShowTreasure"));
    Step();
    TapPart("TreasureBtn");
    TreasureWnd::Open();
    Advance(130.0f, 0.25f);
    EXPECT_FALSE(TreasureWnd::instance);
    EXPECT_EQ(FindObjectOfType<TreasureWnd>(), nullptr);

    limit->open = true;
    TapPart("TreasureBtn");
    EXPECT_FALSE(TreasureWnd::instance) << "the button was decided when it started";

    limit->open = false;
    auto* prefab = Resources::Load<TreasureWnd>("UI/Wnd/TreasureWnd");
    ASSERT_NE(prefab, nullptr);
    // Instantiating directly bypasses the check in Open, so here the window's own start has to ask
    // the gate.
    TreasureWnd& wnd = Instantiate(*prefab);
    Step();
    EXPECT_TRUE(log.Contains("宝箱显示失败"));
    EXPECT_FALSE(wnd.treasureGO->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Tap(*wnd.open);  // hidden with the chest: the tap reaches nothing
    Step(30);
    EXPECT_FALSE(wnd._sliding);
    EXPECT_EQ(rewards, 0);
}

TEST_F(TreasureTest, WithoutATemplateOrAChestGroupTheChestLogsAndStaysInert) {
    StartAds();
    Resources::ClearRegistrations();
    TreasureWnd::Open();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有宝箱"));
    EXPECT_FALSE(TreasureWnd::instance);

    SceneObject& bare = SceneObject::Create("BareChest");
    auto& wnd = bare.AddComponent<TreasureWnd>();
    // Both failures log the same text; clearing makes sure the next match comes from the bare
    // window.
    log.Clear();
    Step(10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有宝箱"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(wnd._fullWidth, 0.0f);
}

TEST_F(TreasureTest, AProcessResetForgetsTheWindowTheSubscribersAndTheLoop) {
    OpenByButton();
    // Proves there is something to forget, so the check after the reset cannot pass on an event
    // that was empty all along.
    ASSERT_TRUE(TreasureWnd::TreasureShowReward.HasSubscribers());
    ProcessState::ResetAll();
    EXPECT_FALSE(TreasureWnd::TreasureShowReward.HasSubscribers());
    EXPECT_FALSE(TreasureWnd::instance);
    EXPECT_FALSE(LoopTreasureWndOnEnable::isLooping);
}

}  // namespace
