#pragma once
// The stage bot's run, in three steps around the frames: StartAutoplay puts the bot in the
// game (the first scene must be loaded), the frames run, FinishAutoplay ends a run the bot
// did not end itself and gives the exit code. The game runs the frames in its own loop
// (paced or back to back, drawn in a window or headless, with screenshots and profiling),
// each of kAutoplayFrameSeconds of game time, so a run plays the same whatever the loop;
// RunAutoplay is the headless form for tests and benchmarks: frames back to back until the
// game quits, as fast as the machine allows.

#include "engine/core/Engine.h"
#include "game/stage/autoplay/AutoplayOptions.h"

/// Length of one autoplay frame in game seconds.
inline constexpr float kAutoplayFrameSeconds = 1.0f / 60.0f;

/// Creates the bot (kept across scene loads); the first scene must be loaded.
void StartAutoplay(const AutoplayOptions& options);
/// After the last frame: a bot that has not finished is interrupted ("outcome=interrupted",
/// its status line printed); the bot's exit code (0 when the stage reached an outcome and
/// the menu came back, else 1).
int FinishAutoplay();
/// Starts the bot and ticks frames of kAutoplayFrameSeconds back to back until the game
/// quits; the bot's exit code.
int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options);
