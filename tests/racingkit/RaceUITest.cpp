// The stage UI: fades, pause and resume by the time scale, the countdown, the standings (and a
// destroyed first racer), the results, and leaving or restarting the stage.

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "racingkit/ui/RaceUI.h"
#include "racingkit/ui/RaceUIBuilder.h"
#include "tests/racingkit/RaceKitFixture.h"

namespace {

using namespace racingkit;
using engine::SceneObject;
using engine::Time;
using engine::Vector3;

// The race tests make the race, then the UI, then run one frame before calling MoveRacers, which
// needs the racers that this frame spawns.
class RaceUITest : public racingkit_test::RaceKitFixture {
protected:
    RaceUI& BuildUI(bool fadeOnStart = false) {
        engine::Device::SetScreenSize(1280, 720);
        SceneObject::Create("EventSystem").AddComponent<engine::EventDispatcher>();
        auto& root = SceneObject::Create("RaceUI");
        // Kept inactive until the fade setting and the built controls are in place, so the
        // component first becomes active with its fields filled in.
        root.SetActive(false);
        auto& ui = root.AddComponent<RaceUI>();
        ui.fadeOnStart = fadeOnStart;
        RaceUIBuilder::Build(root, ui);
        root.SetActive(true);
        return ui;
    }
    static engine::Component& Control(const RaceUI& ui, const char* path) {
        SceneObject* o = ui.Owner().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<engine::Button>();
    }
    static float Alpha(const RaceUI& ui) { return ui.screenFade->GetColor().a; }
};

TEST_F(RaceUITest, TheFadeRunsOnRealTimeAtItsSpeedEvenWhilePaused) {
    RaceUI& ui = BuildUI();
    Steps(1);
    EXPECT_FALSE(ui.screenFade->Owner().ActiveSelf());
    Time::SetTimeScale(0.0f);
    ui.StartRoutine(ui.ScreenFadeIn(2.0f));
    EXPECT_TRUE(ui.screenFade->Owner().ActiveSelf());
    EXPECT_EQ(Alpha(ui), 0.0f);  // it moves from the next frame on
    // 15 frames of 1/60 s are 0.25 s, which at speed 2 is half the fade; the next 15 complete it.
    // With the time scale at 0, scaled time would leave the alpha at 0.
    Step(15, 1.0f / 60.0f);
    EXPECT_NEAR(Alpha(ui), 0.5f, 1e-4f);
    Step(15, 1.0f / 60.0f);
    EXPECT_EQ(Alpha(ui), 1.0f);

    ui.StartRoutine(ui.ScreenFadeOut(3.0f));
    // At speed 3 the same half fade takes 10 frames: 10/60 s * 3 = 0.5.
    Step(10, 1.0f / 60.0f);
    EXPECT_NEAR(Alpha(ui), 0.5f, 1e-4f);
    Step(10, 1.0f / 60.0f);
    EXPECT_EQ(Alpha(ui), 0.0f);
    EXPECT_FALSE(ui.screenFade->Owner().ActiveSelf());  // a clear image is taken away
}

TEST_F(RaceUITest, TheStageOpensFromBlack) {
    RaceUI& ui = BuildUI(true);
    ui.fadeSpeed = 1.0f;
    // One 0.02 s frame at speed 1 takes only about 0.02 off the black, and the 1.1 s further down
    // outlasts the one-second fade.
    Steps(1);
    EXPECT_TRUE(ui.screenFade->Owner().ActiveSelf());
    EXPECT_GT(Alpha(ui), 0.9f);
    Seconds(1.1f);
    EXPECT_EQ(Alpha(ui), 0.0f);
    EXPECT_FALSE(ui.screenFade->Owner().ActiveSelf());
}

TEST_F(RaceUITest, PausingStopsTheClockAndResumingStartsItAgain) {
    TrackLayout layout;
    RaceManager& race = PlainRace(Track(layout), 1);
    RaceUI& ui = BuildUI();
    Steps(1);
    MoveRacers(race, layout, {20.0f, 20.0f});
    // PlainRace sets a 0.1 s countdown, so half a second is enough to have the racers moving.
    Seconds(0.5f);
    ASSERT_EQ(race._raceState, RaceState::Racing);

    Tap(Control(ui, "RacePanel/PauseButton"));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(race._raceState, RaceState::Paused);
    EXPECT_TRUE(ui.pausePanel->ActiveSelf());
    const Vector3 at = race.Player()->GetTransform().Position();
    const float raceTime = race.RaceTime();
    // The frames still run, but at time scale 0 neither the movers nor the race clock may advance,
    // hence the exact comparisons.
    Steps(30);
    EXPECT_EQ(race.Player()->GetTransform().Position(), at);
    EXPECT_EQ(race.RaceTime(), raceTime);

    Tap(Control(ui, "PausePanel/Resume"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(race._raceState, RaceState::Racing);
    EXPECT_FALSE(ui.pausePanel->ActiveSelf());
    // Ten steps of 0.02 s at 20 m/s cover 4 m; the 3 m limit leaves room for a step or two lost
    // around the resume and for the curve of the track.
    Steps(10);
    EXPECT_GT(Vector3::Distance(race.Player()->GetTransform().Position(), at), 3.0f);
}

TEST_F(RaceUITest, TheCountdownShowsEverySecondThenGo) {
    RaceManager& race = PlainRace(Track(), 1);
    // Replaces PlainRace's 0.1 s before the first frame, which is when the countdown starts.
    race.countdownTime = 3.0f;
    RaceUI& ui = BuildUI();
    Steps(1);
    EXPECT_EQ(ui.countdownText->Text(), "3");
    std::vector<std::string> shown;  // after the UI's own handler
    // Added after the frame that showed "3", so the list starts at "2". It reads the label rather
    // than the handler's argument, and so relies on the UI's handler running first.
    race.OnCountdown.Add([&](int) { shown.push_back(ui.countdownText->Text()); });
    EXPECT_TRUE(ui.countdownText->Owner().ActiveSelf());
    Seconds(3.0f);
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "GO!"}));
    Seconds(1.1f);
    EXPECT_FALSE(ui.countdownText->Owner().ActiveSelf());
}

TEST_F(RaceUITest, StandingsPutThePlayersObjectInPlaceOfADestroyedFirstRacer) {
    TrackLayout layout;
    RaceManager& race = PlainRace(Track(layout), 2);
    race.opponentNames = {"Bea", "Cyd"};
    RaceUI& ui = BuildUI();
    Steps(1);
    // Speeds follow the order of Racers(): player 30, Bea 20, Cyd 25. In about 2.9 s of driving
    // they cover 87, 58 and 72.5 m, which puts Cyd ahead of Bea.
    MoveRacers(race, layout, {30.0f, 20.0f, 25.0f});
    Seconds(3.0f);
    EXPECT_EQ(ui.playerTrans.Get(), &race.Player()->Owner());
    EXPECT_EQ(ui.StandingLines(), (std::vector<std::string>{"1. Player", "2. Cyd", "3. Bea"}));
    EXPECT_EQ(ui.standingsTexts[0]->Text(), "1. Player");
    EXPECT_EQ(ui.positionText->Text(), "1/3");

    // The stage swaps the player's car: the first-ranked car is gone, the new one takes its line.
    SceneObject& spare = SceneObject::Create("Spare car");
    spare.AddComponent<Racer>().racerName = "Spare";
    // The UI is handed the new player object while the old car still exists, so it has a
    // replacement by the time the first-ranked racer is gone.
    ui.PlayerRefresh(spare.GetTransform());
    engine::Destroy(race.Player()->Owner());
    Steps(2);
    // The spare never joined the race; its line takes the name from its Racer component, and the
    // other ranks stay as they were.
    EXPECT_EQ(ui.StandingLines(), (std::vector<std::string>{"1. Spare", "2. Cyd", "3. Bea"}));
    EXPECT_EQ(ui.standingsTexts[0]->Text(), "1. Spare");
}

TEST_F(RaceUITest, TheResultsShowWhenThePlayerFinishes) {
    TrackLayout layout;
    layout.checkpointCount = 4;
    RaceManager& race = PlainRace(Track(layout), 1);
    race.totalLaps = 1;
    RaceUI& ui = BuildUI();
    Steps(1);
    EXPECT_FALSE(ui.resultPanel->ActiveSelf());
    EXPECT_TRUE(ui.racePanel->ActiveSelf());
    MoveRacers(race, layout, {30.0f, 20.0f});
    // Time for the countdown plus one lap at 30 m/s, with 10 m more because the grid is behind the
    // start line. The opponent at 20 m/s has done only about two thirds of the lap by then.
    Seconds(0.2f + (layout.LapLength() + 10.0f) / 30.0f);
    ASSERT_EQ(race._raceState, RaceState::Complete);
    Steps(1);
    EXPECT_TRUE(ui.resultPanel->ActiveSelf());
    EXPECT_FALSE(ui.racePanel->ActiveSelf());
    EXPECT_EQ(ui.resultTitleText->Text(), "RACE COMPLETE");
    EXPECT_EQ(ui.resultTexts[0]->Text(), "1. Player  " + RaceUI::FormatRaceTime(race.Player()->finishTime));
    // Still on the track, so no time follows the name; without opponentNames the racer goes by its
    // template's name.
    EXPECT_EQ(ui.resultTexts[1]->Text(), "2. OpponentCar");
    // 83.456 s is 1 min 23.456 s, and the hundredths are rounded, not cut.
    EXPECT_EQ(RaceUI::FormatRaceTime(83.456f), "1:23.46");
}

class RaceUISceneTest : public RaceUITest {
protected:
    RaceUISceneTest() {
        // Loading a scene runs its function, so a restart builds a new race and a new UI.
        engine->SetBuildList({{"Menu", [] { SceneObject::Create("Menu marker"); }},
                              {"Stage", [this] {
                                   PlainRace(Track(), 1);
                                   BuildUI();
                               }}});
        // Starts at index 1 without loading Menu, so Exit reaching Menu comes from the build order
        // and not from a scene visited earlier.
        engine->LoadSceneNow(1);
    }
};

TEST_F(RaceUISceneTest, ExitGoesBackToTheSceneBeforeTheStage) {
    Seconds(0.5f);
    RaceUI::instance->Exit();
    Steps(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_NE(engine::FindByName("Menu marker"), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(RaceUISceneTest, RestartFromThePauseReloadsTheStageRunning) {
    Seconds(0.5f);
    RaceUI& ui = *RaceUI::instance;
    const int64_t before = ui.InstanceId();  // an address could be reused by the new stage UI
    ui.Pause();
    ASSERT_EQ(Time::TimeScale(), 0.0f);
    Tap(Control(ui, "PausePanel/Restart"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(ui.pausePanel->ActiveSelf());
    // The tap restores the time scale and hides the panel at once, but the scene is replaced in
    // this frame; `ui` belongs to the old stage and must not be used after it.
    Steps(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Stage");
    ASSERT_TRUE(RaceManager::instance);
    ASSERT_TRUE(RaceUI::instance);
    EXPECT_NE(RaceUI::instance->InstanceId(), before);
    Steps(1);
    // The first stage was past its 0.1 s countdown when paused, so this state can only come from
    // the new race.
    EXPECT_EQ(RaceManager::instance->_raceState, RaceState::Countdown);
}

}  // namespace
