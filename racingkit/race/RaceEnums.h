#pragma once
// The kit's small enumerations: the kind of race a stage runs, the state of a stage, and the
// opponents' difficulty. EnumName gives the names the settings store and the menus use
// ("TimeTrial", "Paused", "Hard"); the Parse functions read them back (nothing for an
// unknown name, so the caller can say so).

#include <optional>
#include <string_view>

namespace racingkit {

enum class RaceType {
    Circuit = 0,      ///< laps over the checkpoints; the player's place at the finish decides
    Sprint = 1,       ///< one run through the checkpoints, the last one is the finish line
    TimeTrial = 2,    ///< the player alone against the clock (and an optional ghost of the best lap)
    Knockout = 3,     ///< laps; whoever is last to complete a lap is out
    Checkpoints = 4,  ///< laps against a timer that every checkpoint extends
    Elimination = 5,  ///< the last racer is out every `eliminationInterval` seconds
    Drift = 6,        ///< laps scored by drifting
};

enum class RaceState {
    StartingGrid = 0,  ///< before the countdown: the grid is shown, every car is held
    Countdown = 1,     ///< counting down; every car is held until it ends
    Paused = 2,        ///< the game clock stands (time scale 0)
    Racing = 3,
    Complete = 4,      ///< the player has finished
    KnockedOut = 5,    ///< the player is out (knockout, elimination, timer)
};

enum class AiDifficulty { Easy = 0, Medium = 1, Hard = 2 };

std::string_view EnumName(RaceType v);
std::string_view EnumName(RaceState v);
std::string_view EnumName(AiDifficulty v);

std::optional<RaceType> ParseRaceType(std::string_view name);
std::optional<AiDifficulty> ParseAiDifficulty(std::string_view name);

/// Races counted in laps (the others end after one run or by their own rule).
bool HasLaps(RaceType type);

}  // namespace racingkit
