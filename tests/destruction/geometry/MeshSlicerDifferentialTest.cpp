// Differential check of the slicer: on seeded cut sequences, every cut that none of the
// watertightness rules touches must give bit for bit the pieces the reference arithmetic gave
// (outline order, index lists, every vertex attribute, the log); the touched cuts are pinned
// too, so that a later speed-up cannot change them either.
//
// The rules a cut can touch: a vertex within the weld distance of the plane (it is taken to lie
// on it), a crossing edge whose intersection point depends on the direction it is computed in
// (it is computed once, from the upper end), cut points that weld although their positions
// differ (the surface takes the welded position), a split that leaves a triangle with two equal
// corners (dropped), and an upper side made only of vertices on the plane (no piece).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "GeometryTestSupport.h"
#include "destruction/geometry/MathUtils.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshSlicer.h"
#include "engine/base/Log.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The crossing point of a -> b as the reference computes it: the plane intersection, or, when
// that refuses an edge whose ends lie on both sides, the parameter clamped to the edge.
bool ReferenceCrossing(Vector3 a, Vector3 b, Vector3 n, Vector3 o, Vector3& x, float& s) {
    if (MathUtils::LinePlaneIntersection(a, b, n, o, x, s)) return true;
    auto finite = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    if (!finite(a) || !finite(b)) return false;
    const float t = (n.z * (o.z - a.z) + (n.x * (o.x - a.x) + n.y * (o.y - a.y))) /
                    ((b.z - a.z) * n.z + ((b.x - a.x) * n.x + (b.y - a.y) * n.y));
    s = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.5f;
    x = Vector3(a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s);
    return finite(x);
}

// The cut vertex made on edge from -> to: position, normal and texture coordinate.
struct CutPoint {
    bool ok = false;
    MeshVertex v;
};

CutPoint Crossing(const MeshVertex& from, const MeshVertex& to, Vector3 n, Vector3 o) {
    CutPoint c;
    float s = 0;
    Vector3 x;
    c.ok = ReferenceCrossing(from.position, to.position, n, o, x, s);
    c.v = MeshVertex(x, (from.normal + (to.normal - from.normal) * s).Normalized(), from.uv + (to.uv - from.uv) * s);
    return c;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

const MeshVertex& At(const FragmentData& piece, int32_t i) {
    const size_t k = static_cast<size_t>(i);
    return k < piece.Vertices.size() ? piece.Vertices[k] : piece.CutVertices[k - piece.Vertices.size()];
}

// Whether one of the watertightness rules changes this cut. Evaluated with the reference
// arithmetic, independent of the slicer.
bool RulesTouch(const FragmentData& piece, Vector3 n, Vector3 o) {
    const int32_t count = piece.vertexCount();
    const float tolerance = MathUtils::kCoincidentSqrDistance * n.SqrMagnitude();
    std::vector<uint8_t> above(static_cast<size_t>(count)), onPlane(static_cast<size_t>(count));
    bool strictlyAbove = false, below = false;
    for (int32_t i = 0; i < count; ++i) {
        const Vector3 p = At(piece, i).position;
        const float d = n.z * (p.z - o.z) + (n.x * (p.x - o.x) + n.y * (p.y - o.y));
        above[static_cast<size_t>(i)] = d >= 0.0f;
        onPlane[static_cast<size_t>(i)] = d * d < tolerance;
        if (!above[static_cast<size_t>(i)] && onPlane[static_cast<size_t>(i)]) return true;  // moves up
        strictlyAbove |= above[static_cast<size_t>(i)] && !onPlane[static_cast<size_t>(i)];
        below |= !above[static_cast<size_t>(i)];
    }
    if (below && !strictlyAbove && count > 0) {
        for (uint8_t a : above)
            if (a) return true;  // an upper side of vertices on the plane only
    }

    std::vector<Vector3> cutPositions;
    for (const auto& list : piece.Triangles) {
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            int32_t v[3] = {list[t], list[t + 1], list[t + 2]};
            bool bad = false;
            for (int32_t i : v) bad |= i < 0 || i >= count;
            if (bad) continue;
            const bool a = above[static_cast<size_t>(v[0])], b = above[static_cast<size_t>(v[1])],
                       c = above[static_cast<size_t>(v[2])];
            if (a == b && b == c) continue;
            for (int32_t i : v)
                if (onPlane[static_cast<size_t>(i)]) return true;
            // The rotation that puts the vertex alone on its side last.
            int32_t v1, v2, v3;
            if (a == b) {
                v1 = v[0], v2 = v[1], v3 = v[2];
            } else if (a == c) {
                v1 = v[2], v2 = v[0], v3 = v[1];
            } else {
                v1 = v[1], v2 = v[2], v3 = v[0];
            }
            const bool v3Below = !above[static_cast<size_t>(v3)];
            const MeshVertex &V1 = At(piece, v1), &V2 = At(piece, v2), &V3 = At(piece, v3);
            const CutPoint p13 = Crossing(V1, V3, n, o), p23 = Crossing(V2, V3, n, o);
            if (!v3Below) {
                // Computed from the upper end instead.
                const CutPoint q13 = Crossing(V3, V1, n, o), q23 = Crossing(V3, V2, n, o);
                if (p13.ok != q13.ok || p23.ok != q23.ok) return true;
                if (p13.ok && !SameBits(p13.v, q13.v)) return true;
                if (p23.ok && !SameBits(p23.v, q23.v)) return true;
            }
            if (!p13.ok || !p23.ok) continue;
            const Vector3 P13 = p13.v.position, P23 = p23.v.position;
            const std::array<std::array<Vector3, 3>, 3> products =
                v3Below ? std::array<std::array<Vector3, 3>, 3>{{{P23, P13, V2.position},
                                                                 {P13, V1.position, V2.position},
                                                                 {V3.position, P13, P23}}}
                        : std::array<std::array<Vector3, 3>, 3>{
                              {{P13, P23, V3.position}, {V1.position, V2.position, P13}, {V2.position, P23, P13}}};
            for (const auto& tri : products) {
                if (tri[0] == tri[1] || tri[1] == tri[2] || tri[2] == tri[0]) return true;  // two equal corners
            }
            cutPositions.push_back(P13);
            cutPositions.push_back(P23);
        }
    }
    // Cut points that weld although their bits differ.
    std::sort(cutPositions.begin(), cutPositions.end(), [](Vector3 p, Vector3 q) { return p.x < q.x; });
    for (size_t i = 0; i < cutPositions.size(); ++i) {
        for (size_t j = i + 1; j < cutPositions.size() && cutPositions[j].x - cutPositions[i].x < 1e-5f; ++j) {
            if ((cutPositions[i] - cutPositions[j]).SqrMagnitude() < MathUtils::kCoincidentSqrDistance &&
                !SameBits(cutPositions[i], cutPositions[j]))
                return true;
        }
    }
    return false;
}

void AddPiece(geometry_test::Fingerprint& f, const FragmentData& piece) {
    f.AddAll(piece.Vertices);
    f.AddAll(piece.CutVertices);
    f.AddAll(piece.Triangles[0]);
    f.AddAll(piece.Triangles[1]);
    f.AddAll(piece.Constraints);
    f.AddAll(piece.IndexMap);
}

struct Fingerprints {
    geometry_test::Fingerprint untouched, touched;
    int untouchedCuts = 0, touchedCuts = 0;
};

// Cuts a sequence and adds each cut's pieces and log to the untouched or the touched
// fingerprint; once a cut is touched, the later ones see other input and count as touched too.
void Sequence(Fingerprints& out, const FragmentData& source, uint64_t seed, int cuts) {
    bool touched = false;
    engine::LogCapture log;
    geometry_test::CutSequence(source, seed, cuts, [&](const geometry_test::SequenceCut& cut) {
        touched = touched || RulesTouch(cut.piece, cut.normal, cut.origin);
        geometry_test::Fingerprint& f = touched ? out.touched : out.untouched;
        AddPiece(f, cut.top);
        AddPiece(f, cut.bottom);
        f.Add(log.Dump());
        log.Clear();
        ++(touched ? out.touchedCuts : out.untouchedCuts);
    });
}

// Chains of cuts along and across the axes at dyadic offsets: the arithmetic is exact in both
// directions on the box and the prism, so most of these the rules leave alone.
void AxisChains(Fingerprints& out) {
    const Vector3 normals[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 2, 0}, {-1, 0, 0}, {0, 0, -1}};
    for (size_t s = 0; s < geometry_test::StressShapes().size(); ++s) {
        const FragmentData source(*geometry_test::StressShapes()[s].mesh());
        for (size_t start = 0; start < 7; ++start) {
            engine::LogCapture log;
            bool touched = false;
            std::unique_ptr<FragmentData> piece = std::make_unique<FragmentData>(source);
            for (size_t k = 0; k < 4; ++k) {
                piece->CalculateBounds();
                const Vector3 n = normals[(start + 3 * k) % 7];
                const Vector3 o = piece->Bounds.center + Vector3(0.0625f, -0.125f, 0.1875f) * static_cast<float>(k + 1);
                touched = touched || RulesTouch(*piece, n, o);
                std::unique_ptr<FragmentData> top, bottom;
                MeshSlicer::Slice(*piece, n, o, Vector2(1, 1), Vector2(0, 0), top, bottom);
                geometry_test::Fingerprint& f = touched ? out.touched : out.untouched;
                AddPiece(f, *top);
                AddPiece(f, *bottom);
                f.Add(log.Dump());
                log.Clear();
                ++(touched ? out.touchedCuts : out.untouchedCuts);
                piece = std::move(top->triangleCount() >= bottom->triangleCount() ? top : bottom);
            }
        }
    }
}

// Planes through vertices, edges and faces of the shapes, where the rules apply.
void SpecialCuts(Fingerprints& out) {
    struct Plane {
        std::function<std::unique_ptr<engine::MeshData>()> mesh;
        Vector3 normal, origin;
    };
    const Plane planes[] = {
        {[] {
             return MeshPrimitives::Box({1, 1, 1});
         },
         {0, 1, 0},
         {0, 0.5f, 0}},  // through a face
        {[] {
             return MeshPrimitives::Box({1, 1, 1});
         },
         {0, 1, 0},
         {0, -0.5f, 0}},  // through the other
        {[] {
             return MeshPrimitives::Box({1, 1, 1});
         },
         {1, 1, 0},
         {0, 0, 0}},  // through two edges
        {[] {
             return MeshPrimitives::Box({1, 1, 1});
         },
         {0, 1, 0},
         {0, 0.5f - 4e-6f, 0}},                                                        // grazing a face
        {[] { return MeshPrimitives::UvSphere(1, 16, 8); }, {0, 1, 0}, {0, 0, 0}},     // through a ring
        {[] { return MeshPrimitives::UvSphere(1, 16, 8); }, {0, 1, 0}, {0, 1, 0}},     // through a pole
        {[] { return MeshPrimitives::Torus(1, 0.3f, 16, 8); }, {0, 1, 0}, {0, 0, 0}},  // through a ring
        {[] {
             return MeshPrimitives::Box({1, 1, 1});
         },
         {0.6f, 0.8f, 0},
         {0.1f, 0.05f, -0.3f}},
    };
    for (const Plane& p : planes) {
        const FragmentData piece(*p.mesh());
        engine::LogCapture log;
        const bool touched = RulesTouch(piece, p.normal, p.origin);
        std::unique_ptr<FragmentData> top, bottom;
        MeshSlicer::Slice(piece, p.normal, p.origin, Vector2(1, 1), Vector2(0, 0), top, bottom);
        geometry_test::Fingerprint& f = touched ? out.touched : out.untouched;
        AddPiece(f, *top);
        AddPiece(f, *bottom);
        f.Add(log.Dump());
        ++(touched ? out.touchedCuts : out.untouchedCuts);
    }
}

}  // namespace

TEST(MeshSlicerDifferentialTest, UntouchedCutsAreTheReferenceBitForBit) {
    Fingerprints f;
    for (size_t s = 0; s < geometry_test::StressShapes().size(); ++s) {
        const FragmentData source(*geometry_test::StressShapes()[s].mesh());
        for (uint64_t q = 0; q < 8; ++q) Sequence(f, source, 7919u * (s + 1) + q, 10);
    }
    AxisChains(f);
    SpecialCuts(f);
    EXPECT_EQ(f.untouchedCuts, 16);
    EXPECT_EQ(f.touchedCuts, 532);
    EXPECT_EQ(f.untouched.Value(), 0xca203c52a0daa7f8u) << std::hex << "0x" << f.untouched.Value();
    // The touched cuts' fingerprint is that of the slicer with the rules; the untouched one was
    // recorded before them and did not change when they came.
    EXPECT_EQ(f.touched.Value(), 0xc763101c04aa353cu) << std::hex << "0x" << f.touched.Value();
}
