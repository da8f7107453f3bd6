/*
 * Translates the race enumerations to text and back through one constant table per type. The
 * EnumName and Parse functions only choose the table; NameIn and ValueIn scan it, so both
 * directions share one spelling. RaceState is translated to text only.
 */
#include "racingkit/race/RaceEnums.h"

#include <array>
#include <utility>

namespace racingkit {

namespace {

// A new enumerator needs a row here and a larger array count; without a row EnumName returns an
// empty view and ParseRaceType rejects the name.
constexpr std::array<std::pair<RaceType, std::string_view>, 7> kRaceTypes{{
    {RaceType::Circuit, "Circuit"},
    {RaceType::Sprint, "Sprint"},
    {RaceType::TimeTrial, "TimeTrial"},
    {RaceType::Knockout, "Knockout"},
    {RaceType::Checkpoints, "Checkpoints"},
    {RaceType::Elimination, "Elimination"},
    {RaceType::Drift, "Drift"},
}};

constexpr std::array<std::pair<RaceState, std::string_view>, 6> kRaceStates{{
    {RaceState::StartingGrid, "StartingGrid"},
    {RaceState::Countdown, "Countdown"},
    {RaceState::Paused, "Paused"},
    {RaceState::Racing, "Racing"},
    {RaceState::Complete, "Complete"},
    {RaceState::KnockedOut, "KnockedOut"},
}};

constexpr std::array<std::pair<AiDifficulty, std::string_view>, 3> kDifficulties{{
    {AiDifficulty::Easy, "Easy"},
    {AiDifficulty::Medium, "Medium"},
    {AiDifficulty::Hard, "Hard"},
}};

template <class E, size_t N>
std::string_view NameIn(const std::array<std::pair<E, std::string_view>, N>& table, E v) {
    for (const auto& [value, name] : table)
        if (value == v) return name;
    return {};
}

template <class E, size_t N>
std::optional<E> ValueIn(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view name) {
    // The match is exact, case included: "timetrial" finds nothing.
    for (const auto& [value, n] : table)
        if (n == name) return value;
    return std::nullopt;
}

}  // namespace

std::string_view EnumName(RaceType v) { return NameIn(kRaceTypes, v); }
std::string_view EnumName(RaceState v) { return NameIn(kRaceStates, v); }
std::string_view EnumName(AiDifficulty v) { return NameIn(kDifficulties, v); }

std::optional<RaceType> ParseRaceType(std::string_view name) { return ValueIn(kRaceTypes, name); }
std::optional<AiDifficulty> ParseAiDifficulty(std::string_view name) { return ValueIn(kDifficulties, name); }

// Sprint is the sole exception, so Elimination and Drift answer true as well.
bool HasLaps(RaceType type) { return type != RaceType::Sprint; }

}  // namespace racingkit
