/*
 * Builds benchmark inputs on first request and keeps them in function-local maps keyed by size, so
 * repeated runs with one argument share the same object. Both cap functions follow one path: a
 * mesh, either a cached sphere or a sphere with cavities merged in by Append, goes through CapOf,
 * which slices it and gathers the outline from the upper half. Returned references stay valid as
 * sizes are added, because std::map does not move its elements.
 */
#include "BenchInputs.h"

#include <algorithm>
#include <cmath>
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
        // The size is part of the seed, so each n has its own repeatable sequence, not a prefix of
        // a longer one.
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

namespace {

// Appends the mesh's surface to `piece`, turned inside out (a cavity) when `inward`.
void Append(FragmentData& piece, const engine::MeshData& mesh, engine::Vector3 offset, bool inward) {
    const FragmentData part(mesh);
    const int32_t base = static_cast<int32_t>(piece.Vertices.size());
    for (MeshVertex v : part.Vertices) {
        v.position = v.position + offset;
        if (inward) v.normal = -v.normal;
        piece.Vertices.push_back(v);
    }
    const std::vector<int32_t>& list = part.Triangles[0];
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        // Indices in the part start at 0 and are shifted past the vertices already in the piece.
        // Inward triangles swap b and c, which reverses the winding to match the flipped normals:
        // with base 100, (0, 1, 2) becomes (100, 102, 101).
        const int32_t a = base + list[i], b = base + list[i + 1], c = base + list[i + 2];
        piece.Triangles[0].insert(piece.Triangles[0].end(), {a, inward ? c : b, inward ? b : c});
    }
    piece.IndexMap.assign(piece.Vertices.size(), 0);
}

// Needs a piece that the plane really cuts: the first two cut points must exist and differ, since
// they give the first axis of the projection.
CapOutline CapOf(const FragmentData& piece) {
    std::unique_ptr<FragmentData> top, bottom;
    MeshSlicer::Slice(piece, CutNormal(), CutOrigin(), engine::Vector2(1, 1), engine::Vector2(0, 0), top, bottom);
    CapOutline cap;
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
    for (const MeshVertex& v : piece.Vertices)
        mapped += Vector3Extensions::IsAbovePlane(v.position, CutNormal(), CutOrigin()) ? 1 : 0;
    cap.unwelded.assign(top->Vertices.begin() + static_cast<long>(mapped), top->Vertices.end());
    return cap;
}

}  // namespace

const CapOutline& HoledCap(int points) {
    static std::map<int, CapOutline> cache;
    auto [it, added] = cache.try_emplace(points);
    if (added) {
        // The cut meets about two points per meridian of a sphere: the outer sphere takes half
        // the points, the five cavities (radius 0.2, centred on the plane) a tenth each.
        const int outer = std::max(8, points / 2 / 2);
        // For 1000 points, outer is 250 and inner is 50 meridians: 2 * 250 + 5 * 2 * 50 = 1000.
        // Below 160 points the minimum of 8 takes over for the cavities.
        const int inner = std::max(8, points / 10 / 2);
        FragmentData piece(0, 0);
        Append(piece, *MeshPrimitives::UvSphere(1.0f, outer, outer / 2), engine::Vector3::Zero, false);
        for (int k = 0; k < 5; ++k) {
            // The factor is a fifth of a full turn. Centres sit 0.55 from the axis, so cavities
            // reach 0.75, inside the outer sphere, and neighbouring centres are about 0.65 apart,
            // more than the 0.4 diameter. The tilted plane passes within about 0.07 of each
            // centre, so it cuts all five.
            const float a = 1.2566371f * static_cast<float>(k);
            Append(piece, *MeshPrimitives::UvSphere(0.2f, inner, inner / 2),
                   engine::Vector3(0.55f * std::cos(a), 0.013f, 0.55f * std::sin(a)), true);
        }
        it->second = CapOf(piece);
    }
    return it->second;
}

const CapOutline& SphereCap(int triangles) {
    static std::map<int, CapOutline> cache;
    auto [it, added] = cache.try_emplace(triangles);
    if (added) {
        it->second = CapOf(Sphere(triangles));
    }
    return it->second;
}

}  // namespace geometry_bench
