// Our side: the Delaunay triangulator on random points, the constrained triangulator on
// sphere caps, and the whole slice with its weld step alone.

#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "destruction/geometry/ConstrainedTriangulator.h"
#include "destruction/geometry/MeshSlicer.h"
#include "destruction/geometry/Triangulator.h"

namespace {

using geometry_bench::CapOutline;

void BM_Triangulator(benchmark::State& state) {
    const std::vector<MeshVertex>& points = geometry_bench::UnitSquarePoints(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Triangulator t(points, engine::Vector3(0, 0, -1));
        std::vector<int32_t> triangles = t.Triangulate();
        benchmark::DoNotOptimize(triangles.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Triangulator)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void TriangulateCap(benchmark::State& state, const CapOutline& cap) {
    state.counters["points"] = static_cast<double>(cap.points.size());
    for (auto _ : state) {
        std::vector<EdgeConstraint> constraints = cap.constraints;  // the triangulator updates them
        ConstrainedTriangulator t(cap.points, constraints, -geometry_bench::CutNormal());
        std::vector<int32_t> triangles = t.Triangulate();
        benchmark::DoNotOptimize(triangles.data());
    }
}

// Caps of spheres of 1k, 10k and 100k triangles (66, 208 and 658 points, one outline).
void BM_ConstrainedTriangulator(benchmark::State& state) {
    TriangulateCap(state, geometry_bench::SphereCap(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ConstrainedTriangulator)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Large caps with five holes, of about 1000, 2000 and 4000 points.
void BM_ConstrainedTriangulatorHoles(benchmark::State& state) {
    TriangulateCap(state, geometry_bench::HoledCap(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ConstrainedTriangulatorHoles)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_Slice(benchmark::State& state) {
    const FragmentData& sphere = geometry_bench::Sphere(static_cast<int>(state.range(0)));
    state.counters["triangles"] = static_cast<double>(sphere.Triangles[0].size() / 3);
    for (auto _ : state) {
        std::unique_ptr<FragmentData> top, bottom;
        MeshSlicer::Slice(sphere, geometry_bench::CutNormal(), geometry_bench::CutOrigin(), engine::Vector2(1, 1),
                          engine::Vector2(0, 0), top, bottom);
        benchmark::DoNotOptimize(top.get());
        benchmark::DoNotOptimize(bottom.get());
    }
}
BENCHMARK(BM_Slice)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The weld step of the slice on its own (the copy of the cut points is included).
void BM_SliceWeldStep(benchmark::State& state) {
    const CapOutline& cap = geometry_bench::SphereCap(static_cast<int>(state.range(0)));
    state.counters["cutPoints"] = static_cast<double>(cap.unwelded.size());
    for (auto _ : state) {
        FragmentData piece(0, 0);
        piece.CutVertices = cap.unwelded;
        piece.WeldCutFaceVertices();
        benchmark::DoNotOptimize(piece.CutVertices.data());
    }
}
BENCHMARK(BM_SliceWeldStep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
