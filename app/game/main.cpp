// The game: assembles the engine (a window when a display is there, headless otherwise),
// boots the first scene of the build list and runs frames until it quits.

#include <cstdio>

#include "app/game/GameLoop.h"
#include "app/game/GameOptions.h"
#include "app/game/QuitSignals.h"
#include "content/GameContent.h"
#include "demo/RoadRunBot.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Settings.h"
#include "engine/prefs/SettingsPath.h"
#include "engine/window/StandardModules.h"
#include "framework/platform/SimulatedHostArgs.h"
#include "game/stage/autoplay/AutoplayOptions.h"
#include "game/stage/autoplay/AutoplayRun.h"

namespace {

constexpr int kSceneLoadFrames = 40;

}  // namespace

int main(int argc, char** argv) {
    GameOptions options = GameOptions::Parse(argc, argv);
    if (options.help) {
        std::fputs(GameOptions::Usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "zem_game: %s\n%s", options.error.c_str(), GameOptions::Usage().c_str());
        return 2;
    }
    const AutoplayOptions stageBot = AutoplayOptions::Parse(argc, argv);
    if (!stageBot.error.empty()) {
        std::fprintf(stderr, "zem_game: %s\n%s", stageBot.error.c_str(), GameOptions::Usage().c_str());
        return 2;
    }
    quit_signals::Install();

    engine::Log::AddSink(std::make_shared<engine::ConsoleLogSink>());
    engine::Settings::Open(engine::ResolveSettingsPath(engine::FindSettingsPathFlag(argc, argv)));

    // An asynchronous scene load takes two thirds of a second, as a phone's stage load does,
    // so the garage's loading bar is seen filling.
    engine::EngineSettings settings;
    settings.asyncLoadFrames = kSceneLoadFrames;
    engine::Engine game(settings);
    engine::StandardModuleOptions modulesOptions;
    modulesOptions.headless = options.headless;
    modulesOptions.window.width = options.windowWidth;
    modulesOptions.window.height = options.windowHeight;
    engine::StandardModules modules = engine::InstallStandardModules(game, std::move(modulesOptions));
    if (!options.screenshot.empty() && !modules.render.DrawsPixels()) {
        std::fprintf(stderr, "zem_game: --screenshot needs a window, and this run is headless (%s)\n",
                     modules.window.HeadlessReason().c_str());
        return 1;
    }
    game.sceneLoaded.Add([](engine::Scene&) { engine::Settings::Save(); });
    game.quitting.Add([] { engine::Settings::Save(); });

    content::RegisterGameContent();
    game.SetBuildList(content::BuildList());
    if (!options.startSceneName.empty()) {
        const int index = game.BuildIndexOf(options.startSceneName);
        if (index < 0) {
            std::fprintf(stderr, "zem_game: --scene %s names no scene of the build list\n",
                         options.startSceneName.c_str());
            return 2;
        }
        options.startScene = index;
    }
    if (stageBot.enabled && options.startScene != 0) {
        std::fprintf(stderr, "zem_game: --autoplay --mode plays from the start scene; drop --scene\n");
        return 2;
    }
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
    if (options.autoplay && game.BuildIndexOf("Game") == options.startScene) InstallRoadRunAutoplay(game);
    game.LoadSceneNow(options.startScene);

    // One loop for every run; the stage bot's frames are fixed steps, back to back when headless.
    if (stageBot.enabled) StartAutoplay(stageBot);
    GameLoop loop(game, modules.render, options,
                  FrameRhythm::For(options, stageBot.enabled, modules.render.DrawsPixels(), kAutoplayFrameSeconds));
    int code = loop.Run();
    if (stageBot.enabled) {
        // A run cut short by --frames or --seconds did what was asked (a screenshot of frame N):
        // the bot's "interrupted" is then no failure.
        const int botCode = FinishAutoplay();
        if (!loop.EndedOnLimit() && code == 0) code = botCode;
    }
    engine::Settings::Save();
    return code;
}
