/*
 * Installs one shared hooks object for the stage and registers a factory per mode, so that a fresh
 * strategy is made whenever a factory is called.
 */
#include "game/modes/hooks/InstallModeRules.h"

#include <memory>

#include "game/modes/autoplay/Mode10Strategy.h"
#include "game/modes/autoplay/Mode11Strategy.h"
#include "game/modes/hooks/ModeRulesHooks.h"
#include "game/stage/autoplay/AutoplayStrategies.h"

void InstallModeRules() {
    ModeHooks::Install(std::make_shared<ModeRulesHooks>());
    AutoplayStrategies::Register(GameContentModeEnum::Mode10, [] { return std::make_unique<Mode10Strategy>(); });
    AutoplayStrategies::Register(GameContentModeEnum::Mode11, [] { return std::make_unique<Mode11Strategy>(); });
}
