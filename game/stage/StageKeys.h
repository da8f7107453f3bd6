#pragma once
// The settings keys the stage spine reads and writes (the racing kit's own keys are its own).

namespace stage_keys {

/// The mode of the last stage chosen (int, a GameContentModeEnum number).
inline constexpr const char* kCurrentModeType = "CurrentModeType";
/// The level of the last stage chosen (int, from 0).
inline constexpr const char* kCurrentModeLevel = "CurrentModeLevel";
/// The vehicle chosen in the garage (string, its resource name).
inline constexpr const char* kPlayerVehicle = "PlayerVehicle";

}  // namespace stage_keys
