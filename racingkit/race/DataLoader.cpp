/*
 * Copies stored menu choices into the live stage manager, one key at a time. LoadRacePreferences
 * finds the manager, then sets the vehicle and after it the remaining preferences. Each value is
 * checked on its own, so a rejected one does not stop those that follow.
 */
#include "racingkit/race/DataLoader.h"

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Settings.h"
#include "racingkit/race/RaceManager.h"

namespace racingkit {

using engine::Log;
using engine::Settings;

namespace {

/// Reads a name stored under `key` into `field`; an unknown name is logged and ignored.
template <class E, class Parse>
void ApplyName(const char* key, Parse parse, E& field, const char* what) {
    // Without the key nothing is logged, since a missing choice is normal.
    if (!Settings::HasKey(key)) return;
    const std::string name = Settings::GetString(key);
    if (auto value = parse(name))
        field = *value;
    else
        Log::Warning(std::string("Unknown ") + what + " \"" + name + "\" ignored");
}

}  // namespace

void DataLoader::LoadRacePreferences() {
    RaceManager* manager = RaceManager::instance.Get();
    if (!manager) {
        Log::Warning("No stage manager to apply the race preferences to", Owner().Name());
        return;
    }
    LoadPlayerVehicle(*manager);
    ApplyKitPreferences(*manager);
}

void DataLoader::LoadPlayerVehicle(RaceManager& manager) {
    if (!Settings::HasKey("PlayerVehicle")) return;
    const std::string name = Settings::GetString("PlayerVehicle");
    Log::Info("Loading Player Vehicle : " + name);
    UsePlayerVehicle(manager, name);
}

void DataLoader::UsePlayerVehicle(RaceManager& manager, const std::string& name) {
    // The result is assigned before it is checked, so a failed load also replaces the car set in
    // the scene, leaving none.
    manager.playerCar = engine::Resources::Load<engine::SceneObject>(ResourceFolder + name);
    if (!manager.playerCar) Log::Error("No vehicle template at \"" + ResourceFolder + name + "\"", Owner().Name());
}

void DataLoader::ApplyKitPreferences(RaceManager& manager) {
    if (Settings::HasKey("PlayerName")) {
        std::string name = Settings::GetString("PlayerName");
        if (!name.empty()) manager.playerName = std::move(name);
    }
    if (Settings::HasKey("Laps")) {
        const int laps = Settings::GetInt("Laps", manager.totalLaps);
        if (laps >= 1)
            manager.totalLaps = laps;
        else
            Log::Warning(engine::Format("Stored lap count {0} ignored: a race has at least one lap", laps));
    }
    if (Settings::HasKey("Opponents")) {
        // The fallback is the racer count less the player.
        const int opponents = Settings::GetInt("Opponents", manager.totalRacers - 1);
        // The player counts as a racer: 0 opponents gives 1 racer, 5 give 6.
        if (opponents >= 0)
            manager.totalRacers = opponents + 1;
        else
            Log::Warning(engine::Format("Stored opponent count {0} ignored", opponents));
    }
    // Names are matched by the parse function passed in, and the field changes only when it
    // returns a value.
    ApplyName("AiDifficulty", ParseAiDifficulty, manager.aiDifficulty, "AI difficulty");
    ApplyName("RaceType", ParseRaceType, manager._raceType, "race type");
}

}  // namespace racingkit
