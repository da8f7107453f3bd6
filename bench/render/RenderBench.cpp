// What a frame costs the renderer. BM_StartSceneFrame draws the launch page at 1280×720 in a
// real window (run it under Xvfb: llvmpipe software GL) and reports the frame split into
// simulation, UI and drawing plus the draw calls as counters (medians over the frames of the
// run); BM_StartSceneFrameHeadless is
// the same frame with the null renderer, the baseline. BM_RacingStageFrame is a frame of the
// racing stage (Mode 1, the player's car driven round the track by the follow driver, four
// opponents, the dressed track and the whole HUD) in the window, with the same counters;
// BM_RacingStageFrameHeadless the same stage headless. BM_PlanProps plans a stage-sized field
// of props (culling and batching only), against BM_PlanPropsUnbatched where every prop has
// its own material, so nothing can share a draw call; BM_PropsFrame and
// BM_PropsFrameUnbatched draw that field in the window.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/base/ProcessState.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ScenePlanner.h"
#include "engine/window/StandardModules.h"
#include "engine/prefs/Settings.h"
#include "framework/platform/SimulatedHostArgs.h"
#include "game/stage/RaceManager.h"
#include "racingkit/race/Racer.h"
#include "vehicle/FollowDriver.h"

namespace {

using namespace engine;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

StandardModuleOptions GameOptions(bool headless) {
    StandardModuleOptions options;
    options.headless = headless;
    options.window.vsync = false;  // a frame takes what it costs
    return options;
}

/// The game assembled as zem_game assembles it, in a window or headless, with every content
/// registration and the game's build list.
struct BenchGame {
    Engine game;
    StandardModules modules;

    explicit BenchGame(bool headless) : modules(InstallStandardModules(game, GameOptions(headless))) {
        content::RegisterGameContent();
        game.SetBuildList(content::BuildList());
    }

    /// False, with the benchmark skipped, when a window was asked for and none opened.
    bool Opened(benchmark::State& state, bool headless) const {
        if (headless || !modules.window.IsHeadless()) return true;
        state.SkipWithError(("no window: " + modules.window.HeadlessReason()).c_str());
        return false;
    }

    /// A frame of 1/60 s per iteration; the counters are the medians of the frames' split
    /// into simulation, UI and drawing (ms) and of their draw calls.
    void MeasureFrames(benchmark::State& state) {
        std::vector<double> sim, ui, draw, calls;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            game.Tick(1.0f / 60.0f);
            const double tick = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const RenderTimings& t = modules.render.LastTimings();
            sim.push_back((tick - t.ui - t.scene - t.draw) * 1e3);
            ui.push_back(t.ui * 1e3);
            draw.push_back((t.scene + t.draw) * 1e3);
            calls.push_back(t.drawCalls);
        }
        state.counters["sim_ms"] = Median(sim);
        state.counters["ui_ms"] = Median(ui);
        state.counters["draw_ms"] = Median(draw);
        state.counters["draw_calls"] = Median(calls);
        state.SetLabel(std::string(modules.render.BackendName()) + " " + std::to_string(Device::ScreenWidth()) + "x" +
                       std::to_string(Device::ScreenHeight()));
    }
};

void StartSceneFrame(benchmark::State& state, bool headless) {
    ProcessState::ResetAll();
    {
        BenchGame bench(headless);
        if (!bench.Opened(state, headless)) return;
        // The simulated host never answers the login, so the launch page stays up.
        const char* args[] = {"bench", "--platform", "HuaweiApk", "--android-sim", "channel=3,login.times=0"};
        std::string error;
        if (!ZEM::ApplySimulatedHostArgs(5, args, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bench.game.LoadSceneNow(0);
        bench.game.RunFrames(30, 1.0f / 60.0f);  // glyphs rasterised, textures uploaded

        bench.MeasureFrames(state);
    }
    ProcessState::ResetAll();
}

void RacingStageFrame(benchmark::State& state, bool headless) {
    ProcessState::ResetAll();
    {
        BenchGame bench(headless);
        if (!bench.Opened(state, headless)) return;
        Settings::SetInt("CurrentModeType", 1);
        Settings::SetInt("CurrentModeLevel", 0);
        Settings::SetString("PlayerVehicle", "SMOKE");
        bench.game.LoadSceneNow(2);
        // Through the countdown, with the player's car on the waypoints as the bot drives it.
        RaceManager* race = RaceManager::instance.Get();
        for (int i = 0; i < 600 && race && race->_raceState != racingkit::RaceState::Racing; ++i) {
            if (race->Player() && !race->Player()->GetComponent<vehicle::FollowDriver>())
                race->Player()->Owner().AddComponent<vehicle::FollowDriver>().SetTarget(race->FirstWaypoint());
            bench.game.Tick(1.0f / 60.0f);
        }
        if (!race || race->_raceState != racingkit::RaceState::Racing) {
            state.SkipWithError("the racing stage did not start");
            return;
        }
        bench.MeasureFrames(state);
    }
    ProcessState::ResetAll();
}

void BM_RacingStageFrame(benchmark::State& state) { RacingStageFrame(state, false); }
void BM_RacingStageFrameHeadless(benchmark::State& state) { RacingStageFrame(state, true); }
BENCHMARK(BM_RacingStageFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RacingStageFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_StartSceneFrame(benchmark::State& state) { StartSceneFrame(state, false); }
void BM_StartSceneFrameHeadless(benchmark::State& state) { StartSceneFrame(state, true); }
BENCHMARK(BM_StartSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartSceneFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A field of `side` × `side` props of three meshes on four materials (or one material each),
/// a camera looking over it and a sun.
void BuildPropField(Engine& world, int side, bool shareMaterials) {
    Mesh* meshes[3] = {&world.Assets().Create<Mesh>("Crate", procedural::Box({1, 1, 1})),
                       &world.Assets().Create<Mesh>("Barrel", procedural::Cylinder(0.4f, 1.0f, 12)),
                       &world.Assets().Create<Mesh>("Ramp", procedural::Wedge({2, 1, 3}))};
    Material* shared[4];
    for (int i = 0; i < 4; ++i) shared[i] = &world.Assets().Create<Material>("M" + std::to_string(i));
    for (int i = 0; i < side * side; ++i) {
        SceneObject& o = SceneObject::Create("Prop");
        o.GetTransform().SetPosition(
            {static_cast<float>(i % side) * 4.0f - static_cast<float>(side) * 2.0f, 0, static_cast<float>(i / side) * 4.0f});
        o.AddComponent<MeshFilter>().SetSharedMesh(meshes[i % 3]);
        Material* m = shareMaterials ? shared[i % 4] : &world.Assets().Create<Material>("Own");
        o.AddComponent<MeshRenderer>().SetSharedMaterial(m);
    }
    SceneObject& cam = SceneObject::Create("Camera");
    cam.GetTransform().SetPosition({0, 15, -20});
    cam.GetTransform().LookAt({0, 0, static_cast<float>(side) * 2.0f});
    cam.AddComponent<Camera>();
    SceneObject& sun = SceneObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
}

void PlanProps(benchmark::State& state, bool shareMaterials) {
    ProcessState::ResetAll();
    {
        Engine world;
        Device::SetScreenSize(1280, 720);
        BuildPropField(world, static_cast<int>(state.range(0)), shareMaterials);
        ScenePlanner planner;
        FramePlan plan;
        for (auto _ : state) {
            plan.Clear();
            planner.Plan(RenderRegistry::Current(), plan);
            benchmark::DoNotOptimize(plan.cameras.data());
        }
        state.counters["draw_calls"] = plan.DrawCalls();
        state.counters["visible"] = plan.cameras.front().renderersVisible;
    }
    ProcessState::ResetAll();
}

void BM_PlanProps(benchmark::State& state) { PlanProps(state, true); }
void BM_PlanPropsUnbatched(benchmark::State& state) { PlanProps(state, false); }
BENCHMARK(BM_PlanProps)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanPropsUnbatched)->Arg(20)->Unit(benchmark::kMicrosecond);

/// The same field drawn in a window: what batching saves the driver.
void PropsFrame(benchmark::State& state, bool shareMaterials) {
    ProcessState::ResetAll();
    {
        Engine world;
        StandardModules modules = InstallStandardModules(world, GameOptions(false));
        if (modules.window.IsHeadless()) {
            state.SkipWithError(("no window: " + modules.window.HeadlessReason()).c_str());
            return;
        }
        BuildPropField(world, static_cast<int>(state.range(0)), shareMaterials);
        world.RunFrames(10, 1.0f / 60.0f);
        double draw = 0, calls = 0;
        for (auto _ : state) {
            world.Tick(1.0f / 60.0f);
            draw += modules.render.LastTimings().scene + modules.render.LastTimings().draw;
            calls += modules.render.LastTimings().drawCalls;
        }
        state.counters["draw_ms"] = benchmark::Counter(draw * 1e3, benchmark::Counter::kAvgIterations);
        state.counters["draw_calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
    }
    ProcessState::ResetAll();
}

void BM_PropsFrame(benchmark::State& state) { PropsFrame(state, true); }
void BM_PropsFrameUnbatched(benchmark::State& state) { PropsFrame(state, false); }
BENCHMARK(BM_PropsFrame)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PropsFrameUnbatched)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
