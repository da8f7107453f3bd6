// Modes 10 and 11 as the game runs them, headless:
//
//   BM_Mode11Smash/1   one frame (one physics step) of the Mode 11 stage (level 0) while its
//                      zombie group's 36 parts tumble: torn off their joints and thrown up and
//                      about again whenever they have settled (outside the timing), with the
//                      player's car, four opponents on the track and the whole stage UI.
//   BM_Mode11Smash/0   the baseline: the same frame with the group standing (asleep).
//   BM_AutoplayedStage/N  a whole run of `zem_game --autoplay` (start scene, menu, garage, the
//                      stage to its outcome and the reload, back to the menu), as wall time:
//                      0 Mode 10 level 2 won, 1 Mode 10 level 1 failed, 2 Mode 11 level 1 won,
//                      3 Mode 11 level 0 failed with the menu's choice "RED".

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Settings.h"
#include "engine/window/StandardModules.h"
#include "game/modes/autoplay/Mode10Strategy.h"
#include "game/modes/autoplay/Mode11Strategy.h"
#include "game/modes/hooks/InstallModeRules.h"
#include "game/modes/mode11/M11_Manager.h"
#include "game/modes/mode11/M11_ZombieManager.h"
#include "game/stage/RaceManager.h"
#include "game/stage/autoplay/AutoplayBot.h"
#include "game/stage/autoplay/AutoplayRun.h"
#include "game/stage/autoplay/AutoplayStrategies.h"
#include "racingkit/race/Racer.h"
#include "tests/game/modes/GameBuildList.h"

namespace {

constexpr float kStep = 0.02f;

/// The game's engine and content, headless, as the game assembles them.
struct Game {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::StandardModules> modules;

    Game() {
        engine::ProcessState::ResetAll();
        engine::Resources::ClearRegistrations();
        engine = std::make_unique<engine::Engine>();
        modules = std::make_unique<engine::StandardModules>(
            engine::InstallStandardModules(*engine, engine::StandardModuleOptions::Headless()));
        engine::Device::SetScreenSize(1280, 720);
        engine->SetBuildList(modes_test::GameBuildList());
    }
    ~Game() {
        modules.reset();
        engine.reset();
        engine::ProcessState::ResetAll();
        engine::Resources::ClearRegistrations();
        InstallModeRules();
    }
};

/// The parts of the active zombie group.
std::vector<engine::Rigidbody*> ZombieParts() {
    const auto* zombies = engine::FindObjectOfType<M11_ZombieManager>();
    return zombies ? zombies->zombieList[static_cast<size_t>(M11_Manager::level)]->GetComponentsInChildren<engine::Rigidbody>()
                   : std::vector<engine::Rigidbody*>{};
}

/// Every part up into the air, spinning, in a random direction.
void Throw(const std::vector<engine::Rigidbody*>& parts) {
    for (engine::Rigidbody* part : parts) {
        part->SetVelocity({engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(3.0f, 7.0f),
                           engine::Random::Range(-4.0f, 4.0f)});
        part->SetAngularVelocity({engine::Random::Range(-6.0f, 6.0f), engine::Random::Range(-6.0f, 6.0f),
                                  engine::Random::Range(-6.0f, 6.0f)});
    }
}

void BM_Mode11Smash(benchmark::State& state) {
    const bool tumbling = state.range(0) == 1;
    Game game;
    engine::Random::InitState(11);
    engine::Settings::SetInt("CurrentModeType", 11);
    engine::Settings::SetInt("CurrentModeLevel", 0);
    engine::Settings::SetString("PlayerVehicle", "SMOKE");
    game.engine->LoadSceneNow(2);
    game.engine->RunFrames(static_cast<int>(4.0f / kStep), kStep);  // past the countdown, the group asleep
    const std::vector<engine::Rigidbody*> parts = ZombieParts();
    if (tumbling)
        for (engine::Rigidbody* part : parts)
            for (engine::FixedJoint* joint : part->Owner().GetComponents<engine::FixedJoint>())
                engine::DestroyImmediate(*joint);

    int frame = 0, moving = 0, samples = 0;
    for (auto _ : state) {
        if (tumbling && frame % 50 == 0) {  // thrown again every second of game time
            state.PauseTiming();
            Throw(parts);
            state.ResumeTiming();
        }
        game.engine->Tick(kStep);
        if (++frame % 10 == 0) {
            for (const engine::Rigidbody* part : parts) moving += part->Velocity().Magnitude() > 0.5f ? 1 : 0;
            ++samples;
        }
    }
    state.counters["parts"] = static_cast<double>(parts.size());
    state.counters["parts_moving"] = samples ? static_cast<double>(moving) / samples : 0.0;
}

struct Outcome {
    const char* mode;
    const char* level;
    const char* vehicle;
    bool fail;
};

constexpr Outcome kOutcomes[] = {
    {"10", "2", "SMOKE", false},
    {"10", "1", "SMOKE", true},
    {"11", "1", "SMOKE", false},
    {"11", "0", "RED", true},
};

void BM_AutoplayedStage(benchmark::State& state) {
    const Outcome& o = kOutcomes[state.range(0)];
    for (auto _ : state) {
        Game game;
        if (o.fail) {
            AutoplayStrategies::Register(GameContentModeEnum::Mode10, [] { return std::make_unique<Mode10Strategy>(true); });
            AutoplayStrategies::Register(GameContentModeEnum::Mode11, [] { return std::make_unique<Mode11Strategy>(true); });
        }
        const char* argv[] = {"zem_game", "--autoplay", "--mode", o.mode, "--level", o.level, "--vehicle", o.vehicle};
        const AutoplayOptions options = AutoplayOptions::Parse(static_cast<int>(std::size(argv)), argv);
        const auto start = std::chrono::steady_clock::now();
        game.engine->LoadSceneNow(0);
        const int code = RunAutoplay(*game.engine, options);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (code != 0) state.SkipWithError(AutoplayBot::StatusLine().c_str());
        state.SetLabel(AutoplayBot::StatusLine().substr(0, 80));
    }
}

BENCHMARK(BM_Mode11Smash)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayedStage)->DenseRange(0, 3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
