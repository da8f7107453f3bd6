#pragma once
// The game's command line.

#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
    std::optional<double> seconds;  ///< stop after this much real time
    int startScene = 0;
    bool help = false;
    std::string error;  ///< set when the command line could not be read

    static GameOptions Parse(int argc, const char* const* argv);
    static const char* Usage();
};
