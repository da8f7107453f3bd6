/*
 * Collects a mode and level from button calls and holds them in the component until Play writes
 * them to the settings, RaceManager and the mode hooks.
 */
#include "game/stage/ModeSelectedManager.h"

#include "engine/prefs/Settings.h"
#include "game/stage/ModeHooks.h"
#include "game/stage/RaceManager.h"
#include "game/stage/StageKeys.h"

void ModeSelectedManager::SelectedCurrentMode(int _mode) { currentMode = static_cast<GameContentModeEnum>(_mode); }

void ModeSelectedManager::SelectedCurrentLevel(int _level) { level = _level; }

void ModeSelectedManager::DeselectedMode() { currentMode = GameContentModeEnum::Default; }

void ModeSelectedManager::Play() {
    if (currentMode == GameContentModeEnum::Default) throw ModeNotChosen();
    engine::Settings::SetInt(stage_keys::kCurrentModeType, static_cast<int>(currentMode));
    engine::Settings::SetInt(stage_keys::kCurrentModeLevel, level);
    RaceManager::CurrentMode = currentMode;
    RaceManager::Level = level;
    ModeHooks& modes = ModeHooks::Current();
    // Stores the level again under the same key, clamped to 0 … 3 by the default hooks, while
    // RaceManager::Level keeps the unclamped value.
    modes.SetMode11Level(level);
    modes.SetMode11CarIndex(0);
}
