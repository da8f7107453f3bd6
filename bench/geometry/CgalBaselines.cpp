// Baselines: CGAL's Delaunay triangulation (exact predicates, inexact constructions) on the
// same random points, and its constrained Delaunay triangulation inserting the same cap
// points and outline edges.

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <benchmark/benchmark.h>

#include "BenchInputs.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;
using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;

void BM_CgalDelaunay(benchmark::State& state) {
    const std::vector<MeshVertex>& input = geometry_bench::UnitSquarePoints(static_cast<int>(state.range(0)));
    std::vector<Point> points;
    points.reserve(input.size());
    // Dropping z loses nothing, as the input lies in z = 0.
    for (const MeshVertex& v : input) points.emplace_back(v.position.x, v.position.y);
    for (auto _ : state) {
        // A fresh triangulation each time, so its construction and destruction are timed along
        // with the insertion.
        Delaunay dt;
        dt.insert(points.begin(), points.end());
        benchmark::DoNotOptimize(dt.number_of_faces());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CgalDelaunay)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Shared timing loop for both kinds of cap. The caller fetches the cap first, so the slicing done
// when a size is first requested stays outside the loop.
void InsertCap(benchmark::State& state, const geometry_bench::CapOutline& cap) {
    std::vector<Point> points;
    for (const engine::Vector2& p : cap.projected) points.emplace_back(p.x, p.y);
    std::vector<std::pair<std::size_t, std::size_t>> edges;
    // An edge that starts and ends at the same index has no direction and constrains nothing, so
    // it is left out.
    for (const EdgeConstraint& c : cap.constraints)
        if (c.v1 != c.v2) edges.emplace_back(static_cast<std::size_t>(c.v1), static_cast<std::size_t>(c.v2));
    // The benchmark argument is not the point count: it is a triangle count for sphere caps and
    // only a target for holed ones.
    state.counters["points"] = static_cast<double>(points.size());
    for (auto _ : state) {
        // The bulk form: points sorted spatially, then the edges between them.
        Cdt cdt;
        // Edges are index pairs into points, so points must keep the order of cap.projected, which
        // CapOf fills in the order of the cap points.
        cdt.insert_constraints(points.begin(), points.end(), edges.begin(), edges.end());
        benchmark::DoNotOptimize(cdt.number_of_faces());
    }
}
void BM_CgalConstrainedDelaunay(benchmark::State& state) {
    InsertCap(state, geometry_bench::SphereCap(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CgalConstrainedDelaunay)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CgalConstrainedDelaunayHoles(benchmark::State& state) {
    InsertCap(state, geometry_bench::HoledCap(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CgalConstrainedDelaunayHoles)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
