/*
 * Keeps the first decision of a stage until a different RaceManager with a player exists, then
 * hands it out with the stored level appended. Begin must get the stage being played, because
 * AfterReload recognises the reload by comparing against it.
 */
#include "game/modes/autoplay/StageEnd.h"

#include "engine/base/TextForm.h"
#include "engine/prefs/Settings.h"
#include "game/stage/RaceManager.h"
#include "game/stage/StageKeys.h"

namespace autoplay {

void StageEnd::Begin(RaceManager& race) { stage_ = &race; }

void StageEnd::Decide(std::string name, std::string details) {
    if (decided_) return;
    decided_ = true;
    outcome_ = AutoplayOutcome{std::move(name), std::move(details)};
}

std::optional<AutoplayOutcome> StageEnd::AfterReload(RaceManager& race) const {
    // The stage played is gone once the scene has been loaded again.
    if (!decided_ || stage_.Get() == &race || !race.Player()) return std::nullopt;
    // Works on a copy, so asking again does not append the level twice.
    AutoplayOutcome outcome = outcome_;
    outcome.details += engine::Format(" level_stored={0}", engine::Settings::GetInt(stage_keys::kCurrentModeLevel, 0));
    return outcome;
}

}  // namespace autoplay
