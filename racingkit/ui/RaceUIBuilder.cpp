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

// The in-race panel's grid in canvas units (the canvas is 1280×720 in landscape, 720×1280 in
// portrait): a left column of cards, the clock in the top middle, and the top right kept
// for the game's map with the pause button beside it.
constexpr float kMargin = 16.0f;
constexpr float kColumnWidth = 320.0f;
constexpr float kInfoHeight = 96.0f;
constexpr float kStandingsTop = kMargin + kInfoHeight + 10.0f;
constexpr float kStandingLine = 24.0f;
constexpr float kMapSize = 200.0f;  ///< what the top-right corner leaves for a minimap
constexpr Vector2 kPauseButton{64.0f, 64.0f};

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

/// A card of the left column: `top` canvas units below the top edge.
Spot LeftCard(float top, float height) {
    return At({0, 1}, {kMargin + kColumnWidth * 0.5f, -(top + height * 0.5f)}, {kColumnWidth, height});
}

}  // namespace

void RaceUIBuilder::Build(SceneObject& root, RaceUI& ui) {
    MakeScreenCanvas(root, 10);
    constexpr auto left = Label::Alignment::MiddleLeft;
    constexpr auto right = Label::Alignment::MiddleRight;

    SceneObject& race = Box(root, "RacePanel", Whole());
    ui.racePanel = &race;

    // Place and lap, top left.
    SceneObject& info = Card(race, "RaceInfo", LeftCard(kMargin, kInfoHeight)).Owner();
    ui.positionText = &Text(info, "Position", At({0, 0.5f}, {86, 0}, {140, 80}), "", 52, left);
    ui.positionText->SetBold(true);
    ui.lapText = &Text(info, "Lap", At({1, 0.5f}, {-90, 0}, {150, 40}), "", 28, right);

    // The running standings below it, one line a racer.
    const float standingsHeight = 20.0f + kStandingLine * static_cast<float>(kStandingLines);
    SceneObject& standings = Card(race, "Standings", LeftCard(kStandingsTop, standingsHeight)).Owner();
    ui.standingsCard = standings.GetComponent<engine::RectTransform>();
    for (int i = 0; i < kStandingLines; ++i)
        ui.standingsTexts.emplace_back(&Text(standings, engine::Format("Standing {0}", i),
                                             At({0, 1}, {20.0f + 140.0f, -22.0f - kStandingLine * static_cast<float>(i)},
                                                {280, kStandingLine}),
                                             "", 20, left));

    // The clock in the top middle: race time, the race's own clock, best lap, drift score.
    SceneObject& clock = Box(race, "Clock", At({0.5f, 1}, {0, -90}, {360, 160}));
    ui.timeText = &Text(clock, "Time", At({0.5f, 1}, {0, -28}, {360, 52}), "", 42);
    ui.timeText->SetBold(true);
    ui.timerText = &Text(clock, "Timer", At({0.5f, 1}, {0, -74}, {300, 36}), "", 28);
    ui.bestLapText = &Text(clock, "BestLap", At({0.5f, 1}, {0, -106}, {300, 30}), "", 24);
    ui.driftText = &Text(clock, "Drift", At({0.5f, 1}, {0, -138}, {300, 34}), "", 30);

    ActionButton(race, "PauseButton",
                 At({1, 1}, {-(kMargin + kMapSize + 8.0f + kPauseButton.x * 0.5f), -(kMargin + kPauseButton.y * 0.5f)},
                    kPauseButton),
                 "II", ui, "Pause", {}, kQuietColour);

    ui.countdownText = &Text(root, "Countdown", At({0.5f, 0.5f}, {0, -10}, {400, 200}), "", 150);
    ui.countdownText->SetBold(true);

    engine::Image& results = Card(root, "ResultPanel", At({0.5f, 0.5f}, {}, {680, 520}), kPanelColour, 20.0f);
    ui.resultPanel = &results.Owner();
    ui.resultTitleText = &Text(results.Owner(), "Title", At({0.5f, 1}, {0, -50}, {640, 60}), "", 44);
    ui.resultTitleText->SetBold(true);
    for (int i = 0; i < kStandingLines; ++i)
        ui.resultTexts.emplace_back(&Text(results.Owner(), engine::Format("Result {0}", i),
                                          At({0.5f, 1}, {0, -110.0f - 36.0f * i}, {560, 34}), "", 26, left));
    LeaveButtons(results.Owner(), ui, 56.0f, false);

    engine::Image& pause = Panel(root, "PausePanel", Whole(), engine::Color(0.02f, 0.03f, 0.06f, 0.72f));
    ui.pausePanel = &pause.Owner();
    Text(pause.Owner(), "Title", At({0.5f, 0.5f}, {0, 80}, {600, 90}), "PAUSED", 72).SetBold(true);
    LeaveButtons(pause.Owner(), ui, 260.0f, true);

    // Last, so it covers everything while it shows; it never takes the pointer.
    engine::Image& fade = Panel(root, "ScreenFade", Whole(), engine::Color(0, 0, 0, 0));
    fade.SetRaycastTarget(false);
    fade.Owner().SetActive(false);
    ui.screenFade = &fade;
}

}  // namespace racingkit
