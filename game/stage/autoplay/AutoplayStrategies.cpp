/*
 * Keeps one factory per mode and falls back to racing when a mode has none or its factory returns
 * null.
 */
#include "game/stage/autoplay/AutoplayStrategies.h"

#include <map>

#include "game/stage/autoplay/RacingStrategy.h"

namespace {

// Built on first use, so registering works even during another file's static initialisation.
std::map<GameContentModeEnum, AutoplayStrategies::Factory>& Table() {
    static std::map<GameContentModeEnum, AutoplayStrategies::Factory> table;
    return table;
}

}  // namespace

void AutoplayStrategies::Register(GameContentModeEnum mode, Factory factory) {
    if (factory)
        Table()[mode] = std::move(factory);
    else
        Table().erase(mode);
}

std::unique_ptr<AutoplayStrategy> AutoplayStrategies::Create(GameContentModeEnum mode) {
    if (auto it = Table().find(mode); it != Table().end())
        if (auto strategy = it->second()) return strategy;
    return std::make_unique<RacingStrategy>();
}
