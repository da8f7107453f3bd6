#pragma once
// Runs the game under the autoplay bot until it quits: frames of 1/60 s of game time, one
// after the other without waiting for real time, so a headless stage plays as fast as the
// machine allows. The game's own loop calls this instead of its paced loop when autoplay is
// asked for; the answer is the process's exit code (AutoplayBot::ExitCode).

#include "engine/core/Engine.h"
#include "game/stage/autoplay/AutoplayOptions.h"

/// Length of one autoplay frame in game seconds.
inline constexpr float kAutoplayFrameSeconds = 1.0f / 60.0f;

/// Starts the bot (the first scene must be loaded) and runs frames until the game quits.
int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options);
