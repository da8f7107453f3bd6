/*
 * Puts a gold summary between the player's choice to leave and the scene change. Restart and Exit
 * both go through ShowGoldSummary, which carries the choice in `leave` to LeaveStage, either
 * through the dialog's hide action or directly when no dialog could be shown. The gold has to be
 * computed before onGoldSummary is raised, since its listeners may credit that amount.
 */
#include "game/stage/RaceUI.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/core/Time.h"
#include "framework/ads/AdMgr.h"
#include "framework/ui/HUDMessage.h"
#include "framework/ui/HUDMgr.h"
#include "game/stage/ModeHooks.h"
#include "game/stage/ResourceManager.h"
#include "racingkit/race/RaceManager.h"

RaceUI::State RaceUI::state;

namespace {
const engine::ClassStateReset kReset{"RaceUI (game)", RaceUI::state};
}  // namespace

void RaceUI::OnCreate() {
    instance = this;
    racingkit::RaceUI::OnCreate();
}

void RaceUI::OnDestroy() {
    // A newer stage UI may already have registered itself; its reference must survive this one's
    // destruction.
    if (instance == this) instance = nullptr;
    racingkit::RaceUI::OnDestroy();
}

void RaceUI::AfterStart() {
    ModeHooks::Current().OnMode11CarSelected(*this, [this](engine::Transform& t) { PlayerRefresh(t); });
}

void RaceUI::Restart() { ShowGoldSummary(Leave::Restart); }
void RaceUI::Exit() { ShowGoldSummary(Leave::Exit); }

bool RaceUI::Paused() const {
    // Without a kit race manager the stage counts as not paused, and the time scale is left alone.
    const racingkit::RaceManager* race = racingkit::RaceManager::instance.Get();
    return race && race->_raceState == racingkit::RaceState::Paused;
}

void RaceUI::ShowGoldSummary(Leave leave) {
    if (pausePanel) pausePanel->SetActive(false);
    // The dialog closes on the game clock, which the pause has stopped.
    if (Paused()) engine::Time::SetTimeScale(1.0f);

    int gold = 0;
    if (ResourceManager* tracker = ResourceManager::Instance()) {
        tracker->CaculateAddGold();
        gold = tracker->addGoldNum;
    } else {
        engine::Log::Warning("No race-data tracker in the stage: the summary shows no gold", Owner().Name());
    }

    ZEM::HUDMessage message;
    message.Title = "获得金币";
    message.Content = engine::Format("恭喜您获得了{0}金币", gold);
    message.BtnShow = false;
    // The action runs later, so it holds a Ref and tests it: the stage UI may be gone by then.
    message.HideAction = [self = engine::Ref<RaceUI>(this), leave] {
        if (self) self->LeaveStage(leave);
    };
    const bool shown = ZEM::HUDMgr::ShowHUD(message) != nullptr;
    if (ZEM::AdFrame::AdMgr* ads = ZEM::AdFrame::AdMgr::Instance())
        ads->ShowNative(ZEM::AdFrame::NativeType::Result, false);
    onGoldSummary.Invoke();
    // Without a HUD window nothing would ever close: leave at once instead of staying forever.
    if (!shown) LeaveStage(leave);
}

void RaceUI::LeaveStage(Leave leave) {
    // Checked again because ShowGoldSummary restores only the time scale, not the race state, and
    // the stage can also be paused while the dialog is up.
    if (Paused()) engine::Time::SetTimeScale(1.0f);
    if (leave == Leave::Restart) {
        ModeHooks& modes = ModeHooks::Current();
        // These values live in the mode hooks, not in the scene, so they are cleared before the
        // reload.
        modes.SetMode11Fail(false);
        modes.SetMode11Win(false);
        modes.SetMode11CarIndex(0);
        LoadCurrentScene();
    } else {
        LoadScene();
    }
    FadeOnExit(2.0f);
}
