/*
 * Holds the hooks object that stage code calls and the default that stands in when none is
 * installed. The default clamps and stores levels itself.
 */
#include "game/stage/ModeHooks.h"

#include <algorithm>

#include "engine/base/ProcessState.h"
#include "engine/prefs/Settings.h"
#include "game/stage/StageKeys.h"

DefaultModeHooks::State DefaultModeHooks::state;

namespace {

const engine::ClassStateReset kReset{"DefaultModeHooks", DefaultModeHooks::state};

std::shared_ptr<ModeHooks>& Installed() {
    // A function-local static is built on first use, so Install also works during another file's
    // static initialisation.
    static std::shared_ptr<ModeHooks> hooks;
    return hooks;
}

/// Clamps `level` to 0 … count − 1 and stores it as the last level played.
int ClampAndStore(int level, int count) {
    // Level 9 with a count of 5 becomes 4; count must be at least 1 for the range to be valid.
    const int clamped = std::clamp(level, 0, count - 1);
    engine::Settings::SetInt(stage_keys::kCurrentModeLevel, clamped);
    return clamped;
}

}  // namespace

ModeHooks& ModeHooks::Current() {
    static DefaultModeHooks fallback;
    return Installed() ? *Installed() : fallback;
}

// This drops the share in the previous hooks, so a reference from an earlier Current() must not be
// kept across it.
void ModeHooks::Install(std::shared_ptr<ModeHooks> hooks) { Installed() = std::move(hooks); }

void DefaultModeHooks::SetMode10Level(int level) { state.mode10Level = ClampAndStore(level, kMode10Levels); }

void DefaultModeHooks::SetMode11Level(int level) { state.mode11Level = ClampAndStore(level, kMode11Levels); }
