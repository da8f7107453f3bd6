/*
 * Converts modes to names and stored numbers to modes, both limited to 0 … 11.
 */
#include "game/stage/GameContentModeEnum.h"

#include <array>

std::string_view EnumName(GameContentModeEnum mode) {
    // Indexed by the enum's value, so the order must match the numbers; the extra entry is Default
    // at 0.
    static constexpr std::array<std::string_view, kModeCount + 1> kNames{
        "Default", "Mode1", "Mode2", "Mode3", "Mode4", "Mode5", "Mode6", "Mode7", "Mode8", "Mode9", "Mode10", "Mode11"};
    const int n = static_cast<int>(mode);
    return n >= 0 && n <= kModeCount ? kNames[static_cast<size_t>(n)] : std::string_view{};
}

std::optional<GameContentModeEnum> ModeFromNumber(int number) {
    if (number < 0 || number > kModeCount) return std::nullopt;
    return static_cast<GameContentModeEnum>(number);
}
