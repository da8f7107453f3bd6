#pragma once
// The records of the garage's lists: the vehicles one can drive and the tracks one can race.
// Both are designer data set in the menu scene. An item's `name` is also the settings key of
// its unlock (1 = bought).

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "racingkit/menu/VehiclePaint.h"
#include "racingkit/race/RaceEnums.h"

namespace racingkit {

struct GarageVehicle {
    std::string name;          ///< shown; the unlock key
    int price = 0;
    bool unlocked = false;
    std::string resourceName;  ///< template name under the vehicle resource folder
    engine::Ref<engine::SceneObject> display;  ///< the model shown while it is chosen
    engine::Ref<VehiclePaint> paint;           ///< the display's paint, for customisation
    int colour = 0;            ///< applied colour: index into the garage's colours
    int rim = 0;               ///< applied rim set
};

struct GarageTrack {
    std::string name;          ///< shown; the unlock key
    int price = 0;
    bool unlocked = false;
    RaceType raceType = RaceType::Circuit;
    AiDifficulty aiDifficulty = AiDifficulty::Medium;
    int laps = 3;
    int aiCount = 3;           ///< opponents
};

}  // namespace racingkit
