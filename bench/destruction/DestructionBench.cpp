// Fracturing, the coincidence search and chunk destruction, side by side in one executable.
//
//   BM_Fracture16/N: a closed N-triangle prop (a UV sphere) fractured into 16 fragments with
//     floating-fragment detection on, as the fracture component does it: 15 cuts, the
//     connected-part search on every piece, and 16 fragment objects with their meshes, convex
//     colliders and masses. N from 5,000 to 80,000, so the growth with N can be read off.
//   BM_Coincident/hash, BM_Coincident/pairs: which vertices share a position, through the
//     spatial hash and through the pair scan that defines it, on the 20,000 vertices of a
//     fractured prop's pieces (cut faces repeat many positions).
//   BM_ChunkWallHit: the frame in which a 1,500 kg block driven at 10 m/s breaks the content's
//     100-chunk wall (the collision, dismantling the intact wall, showing and pushing the
//     chunks). BM_ChunkWallIntact is the frame before it, the same scene still whole; the hit
//     frame's counter next_frame_ms is the frame after, the first with every chunk loose.

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "content/destruction/DestructionContent.h"
#include "destruction/components/CoincidentVertices.h"
#include "destruction/components/Fragmenter.h"
#include "destruction/components/FragmentTemplate.h"
#include "destruction/components/FractureObject.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshSlicer.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::SceneObject;
using engine::Vector3;

constexpr float kStep = 0.02f;

// A fresh engine with physics, the destruction content registered.
struct World {
    std::unique_ptr<engine::Engine> engine;
    World() {
        engine::ProcessState::ResetAll();
        engine = std::make_unique<engine::Engine>();
        engine->SetFixedDeltaTime(kStep);
        engine->AddModule<engine::PhysicsWorld>();
        content::RegisterDestructionContent();
    }
    ~World() {
        engine.reset();
        engine::ProcessState::ResetAll();
    }
};

void BM_Fracture16(benchmark::State& state) {
    World world;
    const auto mesh = MeshPrimitives::UvSphereWithTriangles(1.0f, static_cast<int>(state.range(0)));
    SceneObject& source = SceneObject::Create("Prop");
    engine::Mesh& asset = world.engine->Assets().Create<engine::Mesh>("Prop", *mesh);
    source.AddComponent<engine::MeshFilter>().SetSharedMesh(&asset);
    source.AddComponent<engine::MeshRenderer>();
    source.AddComponent<engine::BoxCollider>();
    source.AddComponent<engine::Rigidbody>().SetMass(50.0f);
    SceneObject& fragmentTemplate = FragmentTemplate::CreateShell(source, "Fragment", nullptr);
    FragmentTemplate::AddBody(fragmentTemplate, source, true);
    FractureOptions options;
    options.fragmentCount = 16;
    options.detectFloatingFragments = true;

    int fragments = 0;
    for (auto _ : state) {
        engine::Random::InitState(42);  // the same cuts every run
        SceneObject& root = FragmentTemplate::CreateRoot(source, "Fragments");
        Fragmenter::Fracture(source, options, fragmentTemplate, root, false, "");
        state.PauseTiming();
        fragments = root.ChildCount();
        engine::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.counters["triangles"] = static_cast<double>(mesh->IndexCount() / 3);
    state.counters["fragments"] = fragments;
}
BENCHMARK(BM_Fracture16)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The vertices of a prop cut into 16 pieces, the first 20,000 of them.
std::vector<Vector3> FracturedVertices() {
    engine::Random::InitState(7);
    const auto sphere = MeshPrimitives::UvSphereWithTriangles(1.0f, 30000);
    std::deque<std::unique_ptr<FragmentData>> pieces;
    pieces.push_back(std::make_unique<FragmentData>(*sphere));
    while (pieces.size() < 16) {
        std::unique_ptr<FragmentData> piece = std::move(pieces.front());
        pieces.pop_front();
        piece->CalculateBounds();
        std::unique_ptr<FragmentData> top, bottom;
        MeshSlicer::Slice(*piece, engine::Random::OnUnitSphere(), piece->Bounds.center, {1, 1}, {0, 0}, top, bottom);
        pieces.push_back(std::move(top));
        pieces.push_back(std::move(bottom));
    }
    std::vector<Vector3> positions;
    for (const auto& piece : pieces) {
        const std::unique_ptr<engine::MeshData> mesh = piece->ToMesh();
        positions.insert(positions.end(), mesh->Vertices().begin(), mesh->Vertices().end());
    }
    positions.resize(20000);
    return positions;
}

enum class Search { Hash, Pairs };

void BM_Coincident(benchmark::State& state, Search search) {
    const std::vector<Vector3> positions = FracturedVertices();
    size_t links = 0;
    for (auto _ : state) {
        const CoincidentVertices lists = search == Search::Hash ? CoincidentVertices::FindByHash(positions)
                                                                : CoincidentVertices::FindByPairScan(positions);
        links = lists.LinkCount();
        benchmark::DoNotOptimize(links);
    }
    state.counters["vertices"] = static_cast<double>(positions.size());
    state.counters["links"] = static_cast<double>(links);
}
BENCHMARK_CAPTURE(BM_Coincident, hash, Search::Hash)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Coincident, pairs, Search::Pairs)->Unit(benchmark::kMillisecond);

// The wall on the ground with the block 1 m in front of it, moving at it.
struct WallScene {
    World world;
    FractureObject* wall = nullptr;
    WallScene() {
        SceneObject& ground = SceneObject::Create("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
        wall = content::PlaceChunkWall({0, 0, 0})->GetComponent<FractureObject>();
        SceneObject& ram = SceneObject::Create("Ram");
        ram.GetTransform().SetPosition({0, 0.61f, -2.0f});
        ram.AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.2f, 1.8f});
        auto& body = ram.AddComponent<engine::Rigidbody>();
        body.SetMass(1500.0f);
        body.SetVelocity({0, 0, 10});
    }
};

// Frames (of one fixed step each) until the wall breaks: the hit comes in the last of them.
int FramesToTheHit() {
    WallScene scene;
    for (int frame = 1; frame <= 200; ++frame) {
        scene.world.engine->Tick(kStep);
        if (scene.wall->fractureActivated) return frame;
    }
    return -1;
}

double MillisecondsOfOneFrame(engine::Engine& e) {
    const auto start = Clock::now();
    e.Tick(kStep);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void ChunkWallFrame(benchmark::State& state, bool hit) {
    const int hitFrame = FramesToTheHit();
    if (hitFrame < 0) {
        state.SkipWithError("the wall never broke");
        return;
    }
    double after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<WallScene>();
        const int before = hit ? hitFrame - 1 : hitFrame - 2;
        scene->world.engine->RunFrames(before, kStep);
        state.ResumeTiming();
        scene->world.engine->Tick(kStep);
        state.PauseTiming();
        if (scene->wall->fractureActivated != hit) {
            state.SkipWithError("the wall did not break in the frame it broke in before");
            break;
        }
        if (hit) after = MillisecondsOfOneFrame(*scene->world.engine);
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["hit_frame"] = hitFrame;
    if (hit) state.counters["next_frame_ms"] = after;
}

void BM_ChunkWallHit(benchmark::State& state) { ChunkWallFrame(state, true); }
void BM_ChunkWallIntact(benchmark::State& state) { ChunkWallFrame(state, false); }
BENCHMARK(BM_ChunkWallHit)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ChunkWallIntact)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
