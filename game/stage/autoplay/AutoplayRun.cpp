#include "game/stage/autoplay/AutoplayRun.h"

#include "game/stage/autoplay/AutoplayBot.h"

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options) {
    AutoplayBot::Start(options);
    while (!engine.QuitRequested()) engine.Tick(kAutoplayFrameSeconds);
    AutoplayBot::Interrupt();
    return AutoplayBot::ExitCode();
}
