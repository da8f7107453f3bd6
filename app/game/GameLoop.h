#pragma once
// The game's frame loop: frames paced at the target frame rate (vsync, where the display
// offers it, lines them up with its refresh), each told the real time it took; a signal asks
// to quit at the next frame; a frame or time limit ends the run through the quit path; a
// screenshot run captures its last frame; a profiled run prints the median frame-time split.

#include <vector>

#include "app/game/GameOptions.h"

namespace engine {
class Engine;
class RenderModule;
}  // namespace engine

class GameLoop {
public:
    GameLoop(engine::Engine& engine, engine::RenderModule& render, const GameOptions& options)
        : engine_(engine), render_(render), options_(options) {}

    /// Runs until the game quits or a limit is reached; the process's exit code.
    int Run();

private:
    struct Sample {
        double simulation;
        double ui;
        double drawing;
        int drawCalls;
    };
    void PrintProfile() const;

    engine::Engine& engine_;
    engine::RenderModule& render_;
    const GameOptions& options_;
    std::vector<Sample> samples_;
};
