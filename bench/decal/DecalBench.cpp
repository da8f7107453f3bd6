// Painting one decal into a texture on the CPU.
//
// BM_DecalPaint/size:S/texture:T paints the road run's blood splat onto the demo car as a
// zombie hit does (at the car's nose, turned 30° down, splat tinted dark red), at decal size
// S (decimetres) into a T-pixel paint texture: the cost grows with the texels the decal
// covers (a larger decal, or the same car at a higher texel density in a larger texture).
// BM_DecalPaintFixedFootprint/texture:T paints the same decal onto a plane whose UVs span
// 1024 × 1024 texels of a T-pixel texture: the footprint stays, the texture grows, and so
// the cost stays. BM_TouchWholeTexture/texture:T is the baseline: one pass over every texel
// (a copy of the pixels), which painting a decal must cost less than.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "content/demo/CarModel.h"
#include "content/demo/DemoTextures.h"
#include "decal/DecalPainter.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

struct PaintScene {
    engine::Engine engine;
    engine::SceneObject* target = nullptr;
    engine::Texture* splat = nullptr;

    PaintScene(engine::MeshData mesh, std::unique_ptr<engine::Texture> paint) {
        auto& assets = engine.Assets();
        auto& m = assets.Create<engine::Mesh>("Target", std::move(mesh));
        auto& texture = assets.Adopt(std::move(paint));
        auto& material = assets.Create<engine::Material>("Paint");
        material.SetMainTexture(&texture);
        splat = &assets.Adopt(content::BloodSplatTexture());
        target = &engine::SceneObject::Create("Car");
        target->AddComponent<engine::MeshFilter>().SetSharedMesh(&m);
        target->AddComponent<engine::MeshRenderer>().SetSharedMaterial(&material);
    }

    /// The blood of a zombie hit at the car's nose.
    decal::PaintResult Hit(float size) {
        decal::DecalOptions options;
        options.color = {0.6f, 0.0f, 0.0f, 1.0f};
        options.size = size;
        return decal::DecalPainter::CreateDecal(*target, {2.3f, 1.0f, 0.0f}, Quaternion::Euler(30.0f, 270.0f, 0.0f),
                                                splat, options);
    }
};

void Run(benchmark::State& state, PaintScene& scene, float size) {
    const int texels = scene.Hit(size).texelsChanged;  // the first paint also sets up the texture's canvas
    for (auto _ : state) benchmark::DoNotOptimize(scene.Hit(size));
    state.counters["texels"] = static_cast<double>(texels);  // texels the decal changed
}

void BM_DecalPaint(benchmark::State& state) {
    const float size = static_cast<float>(state.range(0));
    const content::CarLayout layout = content::CarBodyLayout(static_cast<int>(state.range(1)));
    PaintScene scene(content::CarBodyMesh(layout), content::CarPaintTexture(layout));
    Run(state, scene, size);
}
BENCHMARK(BM_DecalPaint)
    ->ArgNames({"size", "texture"})
    ->Args({6, 1024})
    ->Args({3, 1024})
    ->Args({12, 1024})
    ->Args({6, 2048})
    ->Unit(benchmark::kMicrosecond);

/// A 4 × 4 m plane standing across the car's nose (facing +X), its UVs spanning 1024 texels.
engine::MeshData FacingPlane(int textureSize) {
    const float uv = 1024.0f / static_cast<float>(textureSize);
    engine::MeshData m;
    m.SetVertices({{2.2f, -1.0f, -2.0f}, {2.2f, -1.0f, 2.0f}, {2.2f, 3.0f, 2.0f}, {2.2f, 3.0f, -2.0f}});
    m.SetUV({{0, 0}, {uv, 0}, {uv, uv}, {0, uv}});
    m.SetNormals(std::vector<Vector3>(4, Vector3::Right));
    m.SetIndexBuffer({0, 2, 1, 0, 3, 2});  // cross(b - a, c - a) points along +X
    m.SetSubMeshCount(1);
    m.SetSubMesh(0, {0, 6});
    m.RecalculateBounds();
    return m;
}

void BM_DecalPaintFixedFootprint(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    PaintScene scene(FacingPlane(size), std::make_unique<engine::Texture>(size, size, "Paint"));
    Run(state, scene, 6.0f);
}
BENCHMARK(BM_DecalPaintFixedFootprint)->ArgName("texture")->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_TouchWholeTexture(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::vector<uint8_t> from(static_cast<size_t>(size) * size * 4, 128), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TouchWholeTexture)->ArgName("texture")->Arg(1024)->Arg(2048)->Unit(benchmark::kMicrosecond);

}  // namespace
