/*
 * Writes the manager's current points into a label on request; it does not poll, so a change made
 * without RefreshUI stays unseen.
 */
#include "game/modes/mode10/M10_ScoreUI.h"

#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/core/SceneObject.h"
#include "game/modes/mode10/M10_Manager.h"
#include "game/stage/RaceManager.h"

M10_ScoreUI::State M10_ScoreUI::state;

namespace {
const engine::ClassStateReset kReset{"M10_ScoreUI", M10_ScoreUI::state};
}  // namespace

void M10_ScoreUI::OnCreate() {
    // Registered before the mode check, so Instance is set in other modes too.
    Instance = this;
    Owner().SetActive(RaceManager::CurrentMode == GameContentModeEnum::Mode10);
}

void M10_ScoreUI::RefreshUI() {
    if (score) score->SetText(engine::ToText(M10_Manager::score) + "分");
}
