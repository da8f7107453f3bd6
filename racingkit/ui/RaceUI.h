#pragma once
// The stage UI: the in-race panel (place, lap, race time, the race's own clock, the running
// standings), the countdown, the results panel, the pause panel, and a full-screen image for
// fades. It follows the live stage manager through its events and read-outs.
//
// A game derives its own stage UI and overrides Restart, Exit, LoadScene, LoadCurrentScene,
// PlayerRefresh and AfterStart (called when the UI first updates, after the kit's start-up:
// the optional fade from black and clearing and configuring the race panels).
//
// The standings show the racers in ranking order; when the first-ranked racer's object no
// longer exists, `playerTrans`'s object takes its place (the stage swapped the player's car).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace racingkit {

class RaceManager;
class Racer;

class RaceUI : public engine::Component {
public:
    struct State {
        engine::Ref<RaceUI> instance;  ///< the live stage UI
    };
    static State state;
    static inline engine::Ref<RaceUI>& instance = state.instance;

    // ---- screen ----
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::Image> screenFade;  ///< full-screen image the fades run on
    float fadeSpeed = 1.5f;                 ///< opacity per second of real time
    bool fadeOnStart = true;                ///< fade from black when the stage opens
    bool fadeOnExit = true;                 ///< fade to black when leaving or restarting
    engine::Ref<engine::SceneObject> playerTrans;  ///< the player's current vehicle

    // ---- race panels ----
    engine::Ref<engine::SceneObject> racePanel;
    engine::Ref<engine::Label> positionText;   ///< "2/4"
    engine::Ref<engine::Label> lapText;        ///< "Lap 1/3"
    engine::Ref<engine::Label> timeText;       ///< race time "01:02.35"
    engine::Ref<engine::Label> timerText;      ///< the race's own clock (checkpoint, elimination)
    engine::Ref<engine::Label> bestLapText;    ///< time trial
    engine::Ref<engine::Label> driftText;      ///< drift race score
    engine::Ref<engine::Label> countdownText;
    std::vector<engine::Ref<engine::Label>> standingsTexts;  ///< one per place shown
    engine::Ref<engine::RectTransform> standingsCard;        ///< behind the lines; fits the racers shown
    engine::Ref<engine::SceneObject> resultPanel;
    engine::Ref<engine::Label> resultTitleText;
    std::vector<engine::Ref<engine::Label>> resultTexts;     ///< one per place shown

    // ---- actions (bound to the UI's buttons) ----
    /// Stops the race (time scale 0) and shows the pause panel.
    void Pause();
    /// Hides the pause panel and lets the race go on (time scale 1).
    void UnPause();
    /// Plays the stage again: back to time scale 1 when paused, reload, optional fade.
    virtual void Restart();
    /// Leaves the stage for the scene before it in the build list (the menu).
    virtual void Exit();
    /// Loads the scene before the active one in the build list.
    virtual void LoadScene();
    /// Loads the active scene again.
    virtual void LoadCurrentScene();
    /// The player's vehicle is now `t`'s object.
    virtual void PlayerRefresh(engine::Transform& t);

    // ---- fades, on real time so they run while paused ----
    /// The fade image appears: opacity up to 1 at `speed` per second.
    engine::Routine ScreenFadeIn(float speed);
    /// The fade image goes: opacity down to 0 at `speed` per second, then it is hidden.
    engine::Routine ScreenFadeOut(float speed);

    // ---- drawing ----
    /// Empties every text and hides the countdown, results and pause panels.
    void ClearPanels();
    /// Shows the in-race panel with the texts the race type uses.
    void ConfigurePanels();
    /// The colour of the player's standings line, the others keep the label's own.
    static constexpr engine::Color kPlayerLineColour{1.0f, 0.80f, 0.25f, 1.0f};
    /// "1. name" lines in ranking order (see the class comment for a destroyed first racer).
    std::vector<std::string> StandingLines() const;
    /// "m:ss.ff".
    static std::string FormatRaceTime(float seconds);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("Pause", &RaceUI::Pause);
        t.Add("UnPause", &RaceUI::UnPause);
        t.Add("Restart", &RaceUI::Restart);
        t.Add("Exit", &RaceUI::Exit);
    }

protected:
    /// The game's start hook: runs once when the UI first updates, after the kit's start-up.
    virtual void AfterStart() {}
    /// Starts a fade with `fadeSpeed` × `speedScale` when `fadeOnExit` and an image allow it.
    void FadeOnExit(float speedScale);

private:
    /// Restart and Exit: back to time scale 1 when paused, then reload or leave, then fade.
    void LeaveStage(bool reload);
    engine::Routine Fade(float target, float speed);
    void ShowCountdown(int secondsLeft);
    engine::Routine HideCountdownLater();
    void ShowResults();
    void DrawRace(const RaceManager& race);
    /// Sizes the standings card to `lines` lines (hidden for none).
    void FitStandingsCard(size_t lines);
    /// The name drawn for the standing at `index`.
    std::string NameAt(const RaceManager& race, size_t index) const;
};

}  // namespace racingkit
