#include "BenchInputs.h"

#include <map>
#include <random>

#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshSlicer.h"
#include "destruction/geometry/Vector3Extensions.h"

namespace geometry_bench {

namespace {

// Uniform in [0, 1) from the standard 64-bit Mersenne Twister, whose sequence is fixed.
float Unit(std::mt19937_64& random) { return static_cast<float>(static_cast<double>(random() >> 11) * 0x1p-53); }

}  // namespace

const std::vector<MeshVertex>& UnitSquarePoints(int n) {
    static std::map<int, std::vector<MeshVertex>> cache;
    auto [it, added] = cache.try_emplace(n);
    if (added) {
        std::mt19937_64 random(0x5EED0000u + static_cast<uint64_t>(n));
        it->second.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const float x = Unit(random), y = Unit(random);
            it->second.emplace_back(engine::Vector3(x, y, 0.0f));
        }
    }
    return it->second;
}

const FragmentData& Sphere(int triangles) {
    static std::map<int, std::unique_ptr<FragmentData>> cache;
    auto& slot = cache[triangles];
    if (!slot) slot = std::make_unique<FragmentData>(*MeshPrimitives::UvSphereWithTriangles(1.0f, triangles));
    return *slot;
}

engine::Vector3 CutNormal() { return engine::Vector3(0.11f, 1.0f, 0.07f).Normalized(); }
engine::Vector3 CutOrigin() { return engine::Vector3(0.0f, 0.013f, 0.0f); }

const CapOutline& SphereCap(int triangles) {
    static std::map<int, CapOutline> cache;
    auto [it, added] = cache.try_emplace(triangles);
    if (added) {
        const FragmentData& sphere = Sphere(triangles);
        std::unique_ptr<FragmentData> top, bottom;
        MeshSlicer::Slice(sphere, CutNormal(), CutOrigin(), engine::Vector2(1, 1), engine::Vector2(0, 0), top, bottom);
        CapOutline& cap = it->second;
        cap.points = top->CutVertices;
        cap.constraints = top->Constraints;
        for (EdgeConstraint& c : cap.constraints) c = EdgeConstraint(c.v1, c.v2);
        // The same frame the triangulator projects into.
        const engine::Vector3 e0 = (cap.points[0].position - cap.points[1].position).Normalized();
        const engine::Vector3 e1 = engine::Vector3::Cross(e0, (-CutNormal()).Normalized()).Normalized();
        for (const MeshVertex& v : cap.points)
            cap.projected.emplace_back(engine::Vector3::Dot(e0, v.position), engine::Vector3::Dot(e1, v.position));
        // Cut points follow the mapped vertices in the upper piece's vertex list.
        size_t mapped = 0;
        for (const MeshVertex& v : sphere.Vertices)
            mapped += Vector3Extensions::IsAbovePlane(v.position, CutNormal(), CutOrigin()) ? 1 : 0;
        cap.unwelded.assign(top->Vertices.begin() + static_cast<long>(mapped), top->Vertices.end());
    }
    return it->second;
}

}  // namespace geometry_bench
