#pragma once
// The game's frame loop, the one every run of the game goes through (a player's, a bot's,
// headless or in a window): frames paced at the target frame rate (vsync, where the display
// offers it, lines them up with its refresh) or run back to back, each told the real time it
// took or a fixed step of game time; a signal asks to quit at the next frame; a frame or time
// limit ends the run through the quit path; a screenshot run captures its last frame; a
// profiled run prints the median frame-time split of each scene it ran.

#include <string>
#include <vector>

#include "app/game/GameOptions.h"

namespace engine {
class Engine;
class RenderModule;
}  // namespace engine

class GameLoop {
public:
    GameLoop(engine::Engine& engine, engine::RenderModule& render, const GameOptions& options,
             FrameRhythm rhythm = {})
        : engine_(engine), render_(render), options_(options), rhythm_(rhythm) {}

    /// Runs until the game quits or a limit is reached; the process's exit code (1 when a
    /// screenshot was asked for and none was written).
    int Run();
    /// Whether the last Run ended on the frame or time limit (rather than the game quitting).
    bool EndedOnLimit() const { return endedOnLimit_; }

private:
    struct Sample {
        std::string scene;  ///< the scene the frame ran in
        double simulation;
        double ui;
        double drawing;
        int drawCalls;
    };
    void PrintProfile() const;

    engine::Engine& engine_;
    engine::RenderModule& render_;
    const GameOptions& options_;
    FrameRhythm rhythm_;
    std::vector<Sample> samples_;
    bool endedOnLimit_ = false;
};
