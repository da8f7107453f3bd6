/*
 * Score changes pass through SetScore, which updates the label and can start the failure prompt,
 * whose callback restarts the stage.
 */
#include "game/modes/mode10/M10_Manager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/prefs/Settings.h"
#include "framework/ui/PromptManager.h"
#include "game/modes/mode10/M10_ScoreUI.h"
#include "game/stage/RaceUI.h"
#include "game/stage/StageKeys.h"

M10_Manager::State M10_Manager::state;

namespace {
const engine::ClassStateReset kReset{"M10_Manager", M10_Manager::state};
}  // namespace

void M10_Manager::SetScore(int value) {
    score = value;
    if (M10_ScoreUI* label = M10_ScoreUI::Instance.Get()) label->RefreshUI();
    if (value >= kPassScore || HasFail) return;
    // Set before the prompt, so further penalties while it shows cannot open a second one.
    HasFail = true;
    ShowFailure();
}

void M10_Manager::SetLevel(int value) {
    // With MaxLevel 5, a request for 5 becomes 4. The inner max keeps the upper bound at 0 or
    // more, as clamp requires.
    const int clamped = std::clamp(value, 0, std::max(MaxLevel, 1) - 1);
    engine::Settings::SetInt(stage_keys::kCurrentModeLevel, clamped);
    level = clamped;
}

void M10_Manager::ShowFailure() {
    ZEM::PromptManager::SetPrompt("游戏结束", "您的车碰撞次数太多\n游戏失败", false, "", {}, {}, [] {
        engine::Log::Info("Restart");
        if (RaceUI* ui = RaceUI::instance.Get()) ui->Restart();
        score = kStartScore;  // directly: no label refresh, no checks
    });
}
