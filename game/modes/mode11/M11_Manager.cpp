/*
 * Keeps the score, car index, level and outcome flags as class-level state, with setters that
 * carry the side effects. A score reaching 80 sets the win flag, which pays gold and opens a
 * dialog; setting the fail flag opens another. Both dialogs carry ResetAndRestart as their action,
 * which restarts the stage and clears the run. Setting the car index in a stage loads a vehicle
 * template and spawns the racers.
 */
#include "game/modes/mode11/M11_Manager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/AdMgr.h"
#include "framework/ui/HUDMgr.h"
#include "game/modes/mode11/M11_ScoreUI.h"
#include "game/stage/RaceManager.h"
#include "game/stage/RaceUI.h"
#include "game/stage/StageKeys.h"
#include "racingkit/economy/PlayerData.h"

M11_Manager::State M11_Manager::state;

namespace {

const engine::ClassStateReset kReset{"M11_Manager", M11_Manager::state};

void ShowResultAd() {
    if (ZEM::AdFrame::AdMgr* ads = ZEM::AdFrame::AdMgr::Instance())
        ads->ShowNative(ZEM::AdFrame::NativeType::Result, false);
}

}  // namespace

void M11_Manager::SetScore(float value) {
    // Only the stored score is capped: 99 + 3 gives 102, kept as 100.
    score = value >= 100.0f ? 100.0f : value;
    if (M11_ScoreUI* label = M11_ScoreUI::Instance.Get()) label->RefreshUI();
    if (value >= kWinScore && !hasFail) SetHasWin(true);
}

void M11_Manager::SetHasFail(bool value) {
    // Once stored, the flag keeps SetScore from declaring a win until it is cleared.
    hasFail = value;
    if (!value) return;
    ShowResultAd();
    ZEM::HUDMessage message;
    message.Title = "游戏失败";
    message.Content = "您已经没有车辆了\n游戏失败";
    message.BtnShow = false;
    message.HideAction = ResetAndRestart;
    ZEM::HUDMgr::ShowHUD(message);
}

void M11_Manager::SetHasWin(bool value) {
    // Parts that arrive after the win call this again and end here, so the gold is paid once.
    // Level 2 pays 2 × 500 + 500 = 1500.
    if (value == hasWin) return;
    hasWin = value;
    if (!value) return;
    const int reward = RewardFor(level);
    racingkit::PlayerData::AddCurrency(reward);
    ShowResultAd();
    ZEM::HUDMessage message;
    message.Title = "游戏胜利";
    message.Content = engine::Format("您把这个敌人打倒了\n恭喜获得{0}金币\n是否前往打倒下一个敌人", reward);
    message.BtnShow = true;
    message.ConfirmText = "下一关";
    message.ConfirmAction = ResetAndRestart;
    ZEM::HUDMgr::ShowHUD(message);
}

void M11_Manager::SetCurrentCarIndex(int value) {
    currentCarIndex = value;
    if (value >= MaxCarIndex) {
        engine::Log::Info("失败");
        return;
    }
    RaceManager* race = RaceManager::instance.Get();
    if (!race) return;  // the menu: only the index is kept
    // MaxCarIndex and the length of CarName are set separately, so the index is checked against
    // the list before it is used.
    if (value < 0 || value >= static_cast<int>(CarName.size())) {
        engine::Log::Error(engine::Format("No Mode 11 roster car {0}: no car is spawned", value));
        return;
    }
    // Index 1 loads "PlayerVehicles/RED".
    race->playerCar = engine::Resources::Load<engine::SceneObject>(kVehicleFolder + CarName[static_cast<size_t>(value)]);
    race->SpawnRacers();
}

void M11_Manager::SetLevel(int value) {
    // The inner std::max keeps the upper bound at 0 or above, since std::clamp needs low ≤ high.
    const int clamped = std::clamp(value, 0, std::max(MaxLevel, 1) - 1);
    engine::Settings::SetInt(stage_keys::kCurrentModeLevel, clamped);
    level = clamped;
}

engine::SubscriptionId M11_Manager::AddCarSelected(const engine::Object& owner,
                                                   std::function<void(engine::Transform&)> handler) {
    return CarSelected.Add(owner, std::move(handler));
}

void M11_Manager::RemoveCarSelected(engine::SubscriptionId id) { CarSelected.Remove(id); }

void M11_Manager::CallCarSelected(engine::Transform& t) {
    if (CarSelected.HasSubscribers()) CarSelected.Invoke(t);
}

void M11_Manager::ResetAndRestart() {
    engine::Log::Info("Restart");
    if (RaceUI* ui = RaceUI::instance.Get()) ui->Restart();
    // The fields are written directly, not through the setters, so this step opens no dialog and
    // spawns no car; level is kept.
    score = 0.0f;
    currentCarIndex = 0;
    hasFail = false;
    hasWin = false;
}
