// The game: boots the first scene of the build list and runs frames until it quits.

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/game/GameOptions.h"
#include "content/GameContent.h"
#include "engine/android/AndroidHost.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/input/InputPump.h"
#include "engine/net/WebModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Settings.h"
#include "engine/prefs/SettingsPath.h"
#include "framework/platform/SimulatedHostArgs.h"

int main(int argc, char** argv) {
    GameOptions options = GameOptions::Parse(argc, argv);
    if (options.help) {
        std::fputs(GameOptions::Usage(), stdout);
        std::fputs(ZEM::SimulatedHostUsage(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "zem_game: %s\n%s", options.error.c_str(), GameOptions::Usage());
        return 2;
    }

    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>());
    engine::Settings::Open(engine::ResolveSettingsPath(engine::FindSettingsPathFlag(argc, argv)));

    engine::Engine game;
    game.AddModule<engine::InputPump>();
    game.AddModule<engine::PhysicsWorld>();
    game.AddModule<engine::net::WebModule>();
    game.AddModule<engine::android::AndroidHostModule>();
    game.sceneLoaded.Add([](engine::Scene&) { engine::Settings::Save(); });
    game.quitting.Add([] { engine::Settings::Save(); });

    if (!options.headless) engine::Log::Info("This build has no window yet; running headless");
    content::RegisterGameContent();
    game.SetBuildList(content::BuildList());
    if (options.startScene >= game.BuildListSize()) {
        std::fprintf(stderr, "zem_game: --scene %d is past the build list (%d scenes)\n", options.startScene,
                     game.BuildListSize());
        return 2;
    }
    std::string hostError;
    if (!ZEM::ApplySimulatedHostArgs(argc, argv, &hostError)) {
        std::fprintf(stderr, "zem_game: %s\n", hostError.c_str());
        return 2;
    }
    game.LoadSceneNow(options.startScene);

    // Paced at the target frame rate; each frame is told the real time it took.
    using Clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration<double>(1.0 / game.Settings().targetFrameRate);
    const auto start = Clock::now();
    auto last = start;
    auto next = start;
    while (!game.QuitRequested()) {
        auto now = Clock::now();
        game.Tick(std::chrono::duration<float>(now - last).count());
        last = now;
        if (options.seconds && std::chrono::duration<double>(now - start).count() >= *options.seconds) break;
        next += std::chrono::duration_cast<Clock::duration>(frameLength);
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    engine::Log::Info(engine::Format("Ran {0} frames in {1} s", game.FrameCount(),
                                     engine::FormatFixed(std::chrono::duration<double>(Clock::now() - start).count(), 2)));
    engine::Settings::Save();
    return 0;
}
