#pragma once
// The game's stage UI: the racing kit's stage UI, whose Restart and Exit first show the
// stage's gold in a HUD dialog ("获得金币", "恭喜您获得了{0}金币", no buttons, so it closes
// after 1.5 s of game time) and ask for the result native advertisement; when the dialog
// closes, Restart resets Mode 11 (fail and win flags, car index 0) and reloads the stage,
// Exit goes back to the menu (the scene before the stage). The amount is only shown here;
// crediting it is the tracker's ResetData, which the scene binds to onGoldSummary, raised
// each time the summary shows: so the gold is credited however the stage is left, by a
// control of the stage UI or by a mode's own dialog calling Restart or Exit from code.
//
// Paused: the pause stops the game clock, which would stop the dialog's close as well, so
// from a paused stage both set the time scale back to 1 before the dialog shows (and the
// continuation checks again before leaving). When the stage UI first updates it follows the
// Mode 11 car changes (PlayerRefresh), so the standings draw the car in play.

#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "racingkit/ui/RaceUI.h"

class RaceUI : public racingkit::RaceUI {
public:
    struct State {
        engine::Ref<RaceUI> instance;  ///< the live stage UI
    };
    static State state;
    static inline engine::Ref<RaceUI>& instance = state.instance;

    /// Seconds of game time the summary shows before the stage is left (the HUD's own close).
    static constexpr float kSummarySeconds = 1.5f;

    /// Raised right after the gold summary has shown (or was found unable to show).
    engine::SceneEvent<> onGoldSummary;

    /// Gold summary, then the stage again (Mode 11 reset first).
    void Restart() override;
    /// Gold summary, then the menu.
    void Exit() override;

    void OnCreate() override;
    void OnDestroy() override;

protected:
    void AfterStart() override;

private:
    enum class Leave { Restart, Exit };
    /// Steps 1 to 4 of Restart and Exit; `leave` runs when the dialog hides.
    void ShowGoldSummary(Leave leave);
    /// The continuation once the dialog has closed.
    void LeaveStage(Leave leave);
    bool Paused() const;
};
