#pragma once
// The game's modes. Stored as their numbers under "CurrentModeType", so the values are fixed.
// Mode 8 is the police chase (the player always drives "PoliceCar" and fugitives are
// spawned), Mode 10 parking in target zones, Mode 11 smashing a zombie group with a car
// roster; the other modes are racing stages that differ by spawn points and scene objects.

#include <cstdint>
#include <optional>
#include <string_view>

enum class GameContentModeEnum : int32_t {
    Default = 0,  ///< no mode chosen
    Mode1 = 1,
    Mode2 = 2,
    Mode3 = 3,
    Mode4 = 4,
    Mode5 = 5,
    Mode6 = 6,
    Mode7 = 7,
    Mode8 = 8,
    Mode9 = 9,
    Mode10 = 10,
    Mode11 = 11,
};

/// Number of playable modes (Mode1 … Mode11).
inline constexpr int kModeCount = 11;

/// "Default", "Mode1" … "Mode11"; empty for a number without a member.
std::string_view EnumName(GameContentModeEnum mode);
/// The member with that number, nothing outside 0 … 11.
std::optional<GameContentModeEnum> ModeFromNumber(int number);
