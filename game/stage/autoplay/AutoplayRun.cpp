/*
 * Thin entry points over AutoplayBot; the exit code is read only after Interrupt, which settles a
 * run that is still open.
 */
#include "game/stage/autoplay/AutoplayRun.h"

#include "game/stage/autoplay/AutoplayBot.h"

void StartAutoplay(const AutoplayOptions& options) { AutoplayBot::Start(options); }

int FinishAutoplay() {
    AutoplayBot::Interrupt();
    return AutoplayBot::ExitCode();
}

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options) {
    StartAutoplay(options);
    while (!engine.QuitRequested()) engine.Tick(kAutoplayFrameSeconds);
    return FinishAutoplay();
}
