/*
 * Copies stored settings into the stage manager and its class-level mode and level. It needs a
 * live RaceManager and otherwise only logs a warning.
 */
#include "game/stage/DataLoader.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/prefs/Settings.h"
#include "game/stage/ModeHooks.h"
#include "game/stage/RaceManager.h"
#include "game/stage/StageKeys.h"

using engine::Settings;

void DataLoader::LoadRacePreferences() {
    RaceManager* manager = RaceManager::instance.Get();
    if (!manager) {
        engine::Log::Warning("No stage manager to apply the race preferences to", Owner().Name());
        return;
    }

    if (Settings::HasKey(stage_keys::kPlayerVehicle)) {
        const std::string stored = Settings::GetString(stage_keys::kPlayerVehicle);
        engine::Log::Info("Loading Player Vehicle : " + stored);
        // The mode is read from the settings because RaceManager::CurrentMode is assigned further
        // down and may still hold an older mode here.
        const bool policeChase =
            Settings::GetInt(stage_keys::kCurrentModeType, 0) == static_cast<int>(GameContentModeEnum::Mode8);
        UsePlayerVehicle(*manager, policeChase ? kPoliceCar : stored);
    }

    ApplyKitPreferences(*manager);

    if (Settings::HasKey(stage_keys::kCurrentModeType)) {
        const int stored = Settings::GetInt(stage_keys::kCurrentModeType, 0);
        // A stored 12 or -1 has no member and becomes Mode1.
        RaceManager::CurrentMode = ModeFromNumber(stored).value_or(GameContentModeEnum::Mode1);
        if (RaceManager::CurrentMode == GameContentModeEnum::Mode10)
            ModeHooks::Current().SetMode10Level(Settings::GetInt(stage_keys::kCurrentModeLevel, 0));
    }
    // Read after the Mode 10 hook, which stores its clamped level under the same key: with the
    // default hooks a stored 7 becomes 4, and Level receives 4.
    if (Settings::HasKey(stage_keys::kCurrentModeLevel))
        RaceManager::Level = Settings::GetInt(stage_keys::kCurrentModeLevel, RaceManager::Level);
}
