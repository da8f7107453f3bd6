#pragma once
// Applies the choices the menu stored (settings store) to the stage manager when the stage
// starts: the player's vehicle, name, lap count, racer count, opponents' difficulty and race
// type. The stage manager runs LoadRacePreferences when it is created; a game derives its
// own loader to read keys of its own, keeping the kit's part through the helpers.
//
// Kit keys: "PlayerVehicle" (string: template name under ResourceFolder), "PlayerName"
// (string, taken when not empty), "Laps" (int, at least 1), "Opponents" (int: racers = it + 1),
// "AiDifficulty" ("Easy", "Medium", "Hard"), "RaceType" (a race type's name). An absent key
// leaves the scene's value; a value out of range or an unknown name is logged and ignored.

#include <string>

#include "engine/core/Component.h"

namespace racingkit {

class RaceManager;

class DataLoader : public engine::Component {
public:
    /// Resource folder of the vehicle templates.
    std::string ResourceFolder = "PlayerVehicles/";

    /// Applies the stored preferences to the live stage manager (RaceManager::instance).
    virtual void LoadRacePreferences();

protected:
    /// "PlayerVehicle": the template at ResourceFolder + its value becomes the manager's
    /// `playerCar` (none when the path holds no template); without the key the scene's stays.
    void LoadPlayerVehicle(RaceManager& manager);
    /// Sets the manager's `playerCar` to the template at ResourceFolder + `name`.
    void UsePlayerVehicle(RaceManager& manager, const std::string& name);
    /// "PlayerName", "Laps", "Opponents", "AiDifficulty", "RaceType".
    void ApplyKitPreferences(RaceManager& manager);
};

}  // namespace racingkit
