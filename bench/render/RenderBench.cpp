// What a frame costs the renderer. BM_StartSceneFrame draws the launch page at 1280×720 in a
// real window (run it under Xvfb: llvmpipe software GL) and reports the frame split into
// simulation, UI and drawing plus the draw calls as counters; BM_StartSceneFrameHeadless is
// the same frame with the null renderer, the baseline. BM_PlanProps plans a stage-sized field
// of props (culling and batching only), against BM_PlanPropsUnbatched where every prop has
// its own material, so nothing can share a draw call; BM_PropsFrame and
// BM_PropsFrameUnbatched draw that field in the window.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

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
#include "framework/platform/SimulatedHostArgs.h"

namespace {

using namespace engine;

void StartSceneFrame(benchmark::State& state, bool headless) {
    ProcessState::ResetAll();
    {
        Engine game;
        StandardModuleOptions options;
        options.headless = headless;
        options.window.vsync = false;
        StandardModules modules = InstallStandardModules(game, options);
        if (!headless && modules.window.IsHeadless()) {
            state.SkipWithError(("no window: " + modules.window.HeadlessReason()).c_str());
            return;
        }
        content::RegisterGameContent();
        game.SetBuildList(content::BuildList());
        // The simulated host never answers the login, so the launch page stays up.
        const char* args[] = {"bench", "--platform", "HuaweiApk", "--android-sim", "channel=3,login.times=0"};
        std::string error;
        if (!ZEM::ApplySimulatedHostArgs(5, args, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        game.LoadSceneNow(0);
        game.RunFrames(30, 1.0f / 60.0f);  // glyphs rasterised, textures uploaded

        double sim = 0, ui = 0, draw = 0, calls = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            game.Tick(1.0f / 60.0f);
            const double tick = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            const RenderTimings& t = modules.render.LastTimings();
            sim += tick - t.ui - t.scene - t.draw;
            ui += t.ui;
            draw += t.scene + t.draw;
            calls += t.drawCalls;
        }
        const auto avg = benchmark::Counter::kAvgIterations;
        state.counters["sim_ms"] = benchmark::Counter(sim * 1e3, avg);
        state.counters["ui_ms"] = benchmark::Counter(ui * 1e3, avg);
        state.counters["draw_ms"] = benchmark::Counter(draw * 1e3, avg);
        state.counters["draw_calls"] = benchmark::Counter(calls, avg);
        state.SetLabel(std::string(modules.render.BackendName()) + " " + std::to_string(Device::ScreenWidth()) + "x" +
                       std::to_string(Device::ScreenHeight()));
    }
    ProcessState::ResetAll();
}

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
        StandardModuleOptions options;
        options.window.vsync = false;
        StandardModules modules = InstallStandardModules(world, options);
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
