#pragma once
// The stage's preference loader: the racing kit's loader with the game's mode and level.
// When the stage manager is created it applies, in this order: the stored vehicle (in Mode 8
// always "PoliceCar") as the manager's player template; the kit's own keys; the stored mode
// ("CurrentModeType": 0 … 11 as it stands, any other number as Mode1; Mode 10 also sets the
// Mode 10 level from "CurrentModeLevel", which clamps and stores it back); and the stored
// level ("CurrentModeLevel", unclamped) as RaceManager::Level. Absent keys leave the values
// as they are. The Mode 11 level and car index are not touched here.

#include "racingkit/race/DataLoader.h"

class DataLoader : public racingkit::DataLoader {
public:
    /// The vehicle Mode 8 always drives.
    static constexpr const char* kPoliceCar = "PoliceCar";

    void LoadRacePreferences() override;
};
