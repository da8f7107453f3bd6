#include "racingkit/ui/RaceUIBuilder.h"

#include "engine/base/TextForm.h"
#include "racingkit/ui/KitWidgets.h"
#include "racingkit/ui/RaceUI.h"

namespace racingkit {

using engine::Label;
using engine::SceneObject;
using engine::Vector2;
using namespace widgets;

namespace {

/// The three buttons that leave a stopped race.
void LeaveButtons(SceneObject& panel, RaceUI& ui, float y, bool resume) {
    float x = resume ? -220.0f : -110.0f;
    if (resume) {
        ActionButton(panel, "Resume", At({0.5f, 0.0f}, {x, y}, {200, 64}), "RESUME", ui, "UnPause");
        x += 220.0f;
    }
    ActionButton(panel, "Restart", At({0.5f, 0.0f}, {x, y}, {200, 64}), "RESTART", ui, "Restart");
    ActionButton(panel, "Exit", At({0.5f, 0.0f}, {x + 220.0f, y}, {200, 64}), "EXIT", ui, "Exit", {}, kQuietColour);
}

}  // namespace

void RaceUIBuilder::Build(SceneObject& root, RaceUI& ui) {
    MakeScreenCanvas(root, 10);
    constexpr auto left = Label::Alignment::MiddleLeft;
    constexpr auto right = Label::Alignment::MiddleRight;

    SceneObject& race = Box(root, "RacePanel", Whole());
    ui.racePanel = &race;
    ui.positionText = &Text(race, "Position", At({0, 1}, {130, -40}, {220, 60}), "", 44, left);
    ui.lapText = &Text(race, "Lap", At({0, 1}, {130, -95}, {220, 40}), "", 28, left);
    ui.timeText = &Text(race, "Time", At({0.5f, 1}, {0, -40}, {300, 50}), "", 36);
    ui.timerText = &Text(race, "Timer", At({0.5f, 1}, {0, -90}, {300, 40}), "", 30);
    ui.bestLapText = &Text(race, "BestLap", At({0.5f, 1}, {0, -130}, {300, 36}), "", 26);
    ui.driftText = &Text(race, "Drift", At({1, 1}, {-170, -150}, {300, 44}), "", 32, right);
    for (int i = 0; i < kStandingLines; ++i)
        ui.standingsTexts.emplace_back(&Text(race, engine::Format("Standing {0}", i),
                                             At({0, 0.5f}, {150, 140.0f - 34.0f * i}, {260, 32}), "", 22, left));
    ActionButton(race, "PauseButton", At({1, 1}, {-60, -50}, {80, 64}), "II", ui, "Pause", {}, kQuietColour);

    ui.countdownText = &Text(root, "Countdown", At({0.5f, 0.5f}, {0, 60}, {400, 200}), "", 140);

    engine::Image& results = Panel(root, "ResultPanel", At({0.5f, 0.5f}, {}, {720, 520}), kPanelColour);
    ui.resultPanel = &results.Owner();
    ui.resultTitleText = &Text(results.Owner(), "Title", At({0.5f, 1}, {0, -45}, {640, 60}), "", 44);
    for (int i = 0; i < kStandingLines; ++i)
        ui.resultTexts.emplace_back(&Text(results.Owner(), engine::Format("Result {0}", i),
                                          At({0.5f, 1}, {0, -105.0f - 38.0f * i}, {600, 34}), "", 26, left));
    LeaveButtons(results.Owner(), ui, 50.0f, false);

    engine::Image& pause = Panel(root, "PausePanel", Whole(), engine::Color(0, 0, 0, 0.6f));
    ui.pausePanel = &pause.Owner();
    Text(pause.Owner(), "Title", At({0.5f, 0.5f}, {0, 80}, {600, 90}), "PAUSED", 64);
    LeaveButtons(pause.Owner(), ui, 260.0f, true);

    // Last, so it covers everything while it shows; it never takes the pointer.
    engine::Image& fade = Panel(root, "ScreenFade", Whole(), engine::Color(0, 0, 0, 0));
    fade.SetRaycastTarget(false);
    fade.Owner().SetActive(false);
    ui.screenFade = &fade;
}

}  // namespace racingkit
