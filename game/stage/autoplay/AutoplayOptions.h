#pragma once
// The stage bot's command line:
//   zem_game --autoplay --mode N [--level L] [--vehicle NAME] [--seed S]
// The bot starts from the start scene, goes through the menu (start window, the mode and
// level buttons, the garage's vehicle and play action), plays the stage with a bot at the
// wheel, leaves it through the stage UI and quits with one status line. Parse reads only
// these flags and leaves every other argument to the game's own command line, whose table
// lists them with their help. `--autoplay` without `--mode` is not this bot's (the game's
// other bots take it, such as the road run's with --scene Game).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AutoplayOptions {
    bool enabled = false;          ///< --autoplay with --mode: this bot plays
    int mode = 0;                  ///< --mode: 1 … 11
    int level = 0;                 ///< --level: from 0 (the menu offers the levels it has)
    std::string vehicle;           ///< --vehicle: a garage vehicle's resource name; empty: the garage's choice
    std::optional<uint32_t> seed;  ///< --seed: the engine's random stream
    bool fail = false;             ///< --fail: play the stage to its failure (Modes 10 and 11)
    std::string error;             ///< set when the command line could not be read

    /// One flag of the table: its name and the name of its value (empty for a switch).
    struct Flag {
        std::string_view name;
        std::string_view value;
    };
    /// Every flag the bot reads.
    static const std::vector<Flag>& Flags();
    static AutoplayOptions Parse(int argc, const char* const* argv);
};
