/*
 * Writes the manager's score to a label; OnCreate publishes the component as Instance, through
 * which SetScore reaches it.
 */
#include "game/modes/mode11/M11_ScoreUI.h"

#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "game/modes/mode11/M11_Manager.h"

M11_ScoreUI::State M11_ScoreUI::state;

namespace {
const engine::ClassStateReset kReset{"M11_ScoreUI", M11_ScoreUI::state};
}  // namespace

void M11_ScoreUI::OnCreate() { Instance = this; }

// 0.125 is an exact half and becomes "0.12%", not "0.13%".
std::string M11_ScoreUI::ScoreText(float value) { return engine::ToText(engine::RoundHalfEven(value, 2)) + "%"; }

void M11_ScoreUI::RefreshUI() {
    if (score) score->SetText(ScoreText(M11_Manager::score));
}
