#pragma once
// How the autoplay bot plays one mode's stage, once the player's car is on the track. The
// bot makes one strategy per stage (AutoplayStrategies, by mode), calls Begin once and then
// Update every frame until it answers an outcome; then it leaves the stage through the stage
// UI. A strategy drives through the player's car and the scene's own components, like a
// player would; it never ends the stage itself.

#include <optional>
#include <string>

#include "game/stage/autoplay/AutoplayOptions.h"

class RaceManager;

/// How a stage ended for the bot.
struct AutoplayOutcome {
    std::string name;     ///< one word: "finished", "knocked_out", "won", "failed", …
    std::string details;  ///< " key=value" pairs for the status line (may be empty)
};

class AutoplayStrategy {
public:
    virtual ~AutoplayStrategy() = default;

    /// The stage is up and the player's car spawned.
    virtual void Begin(RaceManager& race, const AutoplayOptions& options) = 0;
    /// Once a frame; the outcome once the stage is decided.
    virtual std::optional<AutoplayOutcome> Update(RaceManager& race) = 0;
};
