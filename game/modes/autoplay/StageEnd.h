#pragma once
// The end of a Mode 10 or Mode 11 stage as the bot sees it. The mode's rules decide the stage
// (a prompt or a dialog) and then restart it themselves: gold summary, then the stage scene
// again. So the bot's outcome is the decision, reported once the stage has come back (a new
// stage manager with the player's car spawned), with the level stored then
// (" level_stored=N").

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "game/stage/autoplay/AutoplayStrategy.h"

class RaceManager;

namespace autoplay {

class StageEnd {
public:
    /// The stage being played.
    void Begin(RaceManager& race);
    /// Records the decision; later calls change nothing.
    void Decide(std::string name, std::string details);
    bool Decided() const { return decided_; }
    /// The decision once `race` is a new stage with the player's car in it.
    std::optional<AutoplayOutcome> AfterReload(RaceManager& race) const;

private:
    engine::Ref<RaceManager> stage_;
    bool decided_ = false;
    AutoplayOutcome outcome_;
};

}  // namespace autoplay
