#pragma once
// The autoplay bot's strategies by mode: the extension point through which each mode's rules
// teach the bot their mode. A mode without a strategy of its own is played as a race
// (RacingStrategy: the follow driver on the track's waypoints). Registration is program
// wiring, done at start-up and kept across process-state resets.

#include <functional>
#include <memory>

#include "game/stage/GameContentModeEnum.h"
#include "game/stage/autoplay/AutoplayStrategy.h"

class AutoplayStrategies {
public:
    using Factory = std::function<std::unique_ptr<AutoplayStrategy>()>;

    AutoplayStrategies() = delete;

    /// `factory` makes the strategy of `mode` from now on (an empty one removes it).
    static void Register(GameContentModeEnum mode, Factory factory);
    /// A new strategy for a stage of `mode`.
    static std::unique_ptr<AutoplayStrategy> Create(GameContentModeEnum mode);
};
