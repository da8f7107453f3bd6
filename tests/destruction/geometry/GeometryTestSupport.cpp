/*
 * Builds input for geometry tests and judges what comes back. A piece is judged by putting its
 * surface and cut vertices into one list, giving coinciding positions one id, and requiring that
 * the directed edges between ids pair up; its volume comes from the same list. The inputs are
 * fixed shapes, cut again and again along random planes, and random outlines with holes laid into
 * a given plane. Random values come from a seeded generator, so a draw added early shifts all
 * those after it.
 */
#include "GeometryTestSupport.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <unordered_map>

#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshSlicer.h"
#include "engine/base/TextForm.h"

namespace geometry_test {

namespace {

struct CellKey {
    int64_t x, y, z;
    bool operator==(const CellKey&) const = default;
};
struct CellHash {
    size_t operator()(const CellKey& k) const {
        return static_cast<size_t>(k.x * 73856093 ^ k.y * 19349663 ^ k.z * 83492791);
    }
};

// Index of the first earlier position within 1e-5 of each position (itself when none).
std::vector<int32_t> MergePositions(const std::vector<engine::Vector3>& positions) {
    // The cell is 100 times the joining distance, so a match can only lie in a point's own cell or
    // in one next to it. The neighbours are needed: x = -4e-6 and x = 4e-6 are 8e-6 apart, yet
    // floor puts them in cells -1 and 0.
    constexpr double kCell = 1e-3;
    std::unordered_map<CellKey, std::vector<int32_t>, CellHash> grid;
    std::vector<int32_t> id(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const engine::Vector3 p = positions[i];
        const CellKey k{static_cast<int64_t>(std::floor(p.x / kCell)), static_cast<int64_t>(std::floor(p.y / kCell)),
                        static_cast<int64_t>(std::floor(p.z / kCell))};
        int32_t found = static_cast<int32_t>(i);
        for (int64_t dx = -1; dx <= 1 && found == static_cast<int32_t>(i); ++dx)
            for (int64_t dy = -1; dy <= 1 && found == static_cast<int32_t>(i); ++dy)
                for (int64_t dz = -1; dz <= 1 && found == static_cast<int32_t>(i); ++dz) {
                    auto it = grid.find({k.x + dx, k.y + dy, k.z + dz});
                    if (it == grid.end()) continue;
                    for (int32_t j : it->second) {
                        if ((positions[static_cast<size_t>(j)] - p).SqrMagnitude() < 1e-10f) {
                            found = j;
                            break;
                        }
                    }
                }
        id[i] = found;
        // Only positions that stand for themselves enter the grid. An id therefore never points to
        // a position that has been merged into another, and ids can be compared directly.
        if (found == static_cast<int32_t>(i)) grid[k].push_back(found);
    }
    return id;
}

// Surface vertices come first, then cut vertices. Triangle indices count through both in this
// order, so swapping the lists would make the checks look at the wrong corners.
std::vector<engine::Vector3> CombinedPositions(const FragmentData& piece) {
    std::vector<engine::Vector3> positions;
    for (const auto* list : {&piece.Vertices, &piece.CutVertices})
        for (const MeshVertex& v : *list) positions.push_back(v.position);
    return positions;
}

// Index of the first position equal to each position (exact float equality: -0 equals 0).
std::vector<int32_t> ExactPositions(const std::vector<engine::Vector3>& positions) {
    std::map<std::array<uint32_t, 3>, int32_t> first;
    std::vector<int32_t> id(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const engine::Vector3 p = positions[i] + engine::Vector3(0.0f, 0.0f, 0.0f);  // -0 + 0 is +0
        const std::array<uint32_t, 3> bits{std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y),
                                           std::bit_cast<uint32_t>(p.z)};
        id[i] = first.try_emplace(bits, static_cast<int32_t>(i)).first->second;
    }
    return id;
}

}  // namespace

SurfaceReport CheckClosed(const FragmentData& piece, Weld weld) {
    SurfaceReport report;
    const std::vector<engine::Vector3> positions = CombinedPositions(piece);
    const std::vector<int32_t> id = weld == Weld::Near ? MergePositions(positions) : ExactPositions(positions);
    std::map<std::pair<int32_t, int32_t>, int> edges;
    for (const auto& list : piece.Triangles) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            int32_t t[3];
            for (int k = 0; k < 3; ++k) {
                const int32_t v = list[i + static_cast<size_t>(k)];
                // A bad index ends the check at once. Going on would read past the list here, and
                // again in SignedVolume, which does not check; the volume then keeps its initial
                // value.
                if (v < 0 || static_cast<size_t>(v) >= id.size()) {
                    report.problem =
                        engine::Format("index {0} outside {1} vertices", v, static_cast<int64_t>(id.size()));
                    return report;
                }
                t[k] = id[static_cast<size_t>(v)];
            }
            // A triangle whose corners merged is a line. If kept, the corners a, a, b would add
            // both a -> b and b -> a and so upset the counts of the neighbours, which already
            // match each other across it.
            if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) continue;
            ++report.triangles;
            for (int k = 0; k < 3; ++k) ++edges[{t[k], t[(k + 1) % 3]}];
        }
    }
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        const int back = reverse == edges.end() ? 0 : reverse->second;
        // On a closed surface with one winding, neighbours run along a shared edge in opposite
        // directions. The triangles (0, 1, 2) and (0, 2, 3) cancel along 2 -> 0 and 0 -> 2, but 0
        // -> 1 has no partner, so alone they are an open sheet. A count of 2 means an extra or a
        // flipped triangle.
        if (count != 1 || back != 1) {
            const engine::Vector3 a = positions[static_cast<size_t>(edge.first)];
            const engine::Vector3 b = positions[static_cast<size_t>(edge.second)];
            report.problem =
                engine::Format("edge {0} -> {1} used {2} time(s), reversed {3} time(s)", a, b, count, back);
            break;
        }
    }
    report.volume = SignedVolume(piece);
    return report;
}

// Adds up the signed tetrahedra between the origin and each triangle. For a closed surface the
// parts outside it cancel, so the place of the origin does not matter; for an open one it does.
// Corners (1, 0, 0), (0, 1, 0), (0, 0, 1) give 1/6, and the reverse winding gives -1/6.
double SignedVolume(const FragmentData& piece) {
    const std::vector<engine::Vector3> positions = CombinedPositions(piece);
    double volume = 0.0;
    for (const auto& list : piece.Triangles) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const engine::Vector3 a = positions[static_cast<size_t>(list[i])];
            const engine::Vector3 b = positions[static_cast<size_t>(list[i + 1])];
            const engine::Vector3 c = positions[static_cast<size_t>(list[i + 2])];
            const double cx = double(b.y) * c.z - double(b.z) * c.y;
            const double cy = double(b.z) * c.x - double(b.x) * c.z;
            const double cz = double(b.x) * c.y - double(b.y) * c.x;
            volume += (a.x * cx + a.y * cy + a.z * cz) / 6.0;
        }
    }
    return volume;
}

// Cross product of two sides, twice the area: (0, 0), (1, 0), (0, 1) gives 1, and the clockwise
// order gives -1. The coordinates are the triangulator's normalised ones, so the caller has to
// scale the area back.
double SignedArea(const Triangulator& t, int32_t a, int32_t b, int32_t c) {
    const engine::Vector2 A = t.points[static_cast<size_t>(a)].coords;
    const engine::Vector2 B = t.points[static_cast<size_t>(b)].coords;
    const engine::Vector2 C = t.points[static_cast<size_t>(c)].coords;
    return (double(B.x) - A.x) * (double(C.y) - A.y) - (double(B.y) - A.y) * (double(C.x) - A.x);
}

float Random::Range(float lo, float hi) {
    // The top 53 bits, as many as a double holds exactly, are divided by 2^53, which gives 0 up to
    // just under 1. The cast to float may still round the largest values up to hi.
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(lo + (hi - lo) * unit);
}

engine::Vector3 Random::OnUnitSphere() {
    for (;;) {
        const engine::Vector3 v(Range(-1, 1), Range(-1, 1), Range(-1, 1));
        const float m = v.SqrMagnitude();
        // Points outside the unit ball are drawn again, as the corners of the cube would otherwise
        // favour the diagonals; so are those no longer than 0.1, which keeps the division away
        // from zero. The number of draws thus varies.
        if (m > 0.01f && m <= 1.0f) return v / std::sqrt(m);
    }
}

void Fingerprint::Add(const void* data, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= 0x100000001b3ull;
    }
}

const std::vector<StressShape>& StressShapes() {
    static const std::vector<StressShape> shapes = {
        {"sphere 20 x 10", [] { return MeshPrimitives::UvSphere(1, 20, 10); }},
        {"sphere 64 x 32", [] { return MeshPrimitives::UvSphere(1, 64, 32); }},
        {"torus", [] { return MeshPrimitives::Torus(1, 0.35f, 24, 10); }},
        {"L prism",
         [] {
             // Corner 3 (the reflex one) sees all the others.
             return MeshPrimitives::Prism({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1.5f, 3);
         }},
        {"box",
         [] {
             return MeshPrimitives::Box({2, 1, 1});
         }},
    };
    return shapes;
}

std::vector<std::unique_ptr<FragmentData>> CutSequence(const FragmentData& source, uint64_t seed, int cuts,
                                                       const std::function<void(const SequenceCut&)>& onCut) {
    std::vector<std::unique_ptr<FragmentData>> pieces;
    pieces.push_back(std::make_unique<FragmentData>(source));
    Random random(seed);
    for (int cut = 0; cut < cuts; ++cut) {
        size_t pick = 0;
        for (size_t i = 1; i < pieces.size(); ++i)
            if (pieces[i]->triangleCount() > pieces[pick]->triangleCount()) pick = i;
        FragmentData& piece = *pieces[pick];
        piece.CalculateBounds();
        const engine::Vector3 normal = random.OnUnitSphere();
        const engine::Vector3 origin = piece.Bounds.center;
        std::unique_ptr<FragmentData> top, bottom;
        MeshSlicer::Slice(piece, normal, origin, engine::Vector2(1, 1), engine::Vector2(0, 0), top, bottom);
        // The callback has to come before the moves: the next line destroys the piece that was cut
        // and empties top. Each cut adds one piece, so the sequence ends with cuts + 1.
        if (onCut) onCut(SequenceCut{piece, normal, origin, *top, *bottom});
        pieces[pick] = std::move(top);
        pieces.push_back(std::move(bottom));
    }
    return pieces;
}

CutOutline RandomCutOutline(uint64_t seed, int holes, int points, engine::Vector3 normal, int straightRun) {
    Random random(seed);
    constexpr float kTwoPi = 6.28318531f;
    // Loops in a plane frame (u, v); the outer one clockwise, holes counter-clockwise.
    std::vector<std::vector<engine::Vector2>> loops;
    // Holes share about a quarter of the points: 100 points and 2 holes give 12 each and 76
    // outside. The lower limits of 6 and 8 win, so a small request yields more points than asked.
    const int holePoints = holes > 0 ? std::max(6, points / (4 * holes)) : 0;
    const int outerPoints = std::max(8, points - holes * holePoints);
    {
        const float p1 = random.Range(0, kTwoPi), p2 = random.Range(0, kTwoPi);
        std::vector<engine::Vector2> loop;
        for (int i = 0; i < outerPoints; ++i) {
            const float a = -kTwoPi * (static_cast<float>(i) + random.Range(0.2f, 0.8f)) / outerPoints;
            const float r = 1.0f + 0.15f * std::sin(3 * a + p1) + 0.05f * std::sin(7 * a + p2);
            loop.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        // A nearly straight run: the points between two loop points moved onto their chord,
        // off it by no more than rounding.
        const int run = std::min(straightRun, outerPoints / 2);
        if (run > 2) {
            const engine::Vector2 a = loop[0], b = loop[static_cast<size_t>(run - 1)];
            for (int i = 1; i + 1 < run; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(run - 1);
                const engine::Vector2 on(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
                loop[static_cast<size_t>(i)] = engine::Vector2(on.x * (1 + random.Range(-1e-7f, 1e-7f)), on.y);
            }
        }
        loops.push_back(loop);
    }
    for (int h = 0; h < holes; ++h) {
        const float c = kTwoPi * static_cast<float>(h) / static_cast<float>(holes);
        // Ring centres lie 0.45 from the middle and a hole reaches at most 0.12 * 1.2 = 0.144
        // further, while the outer radius is at least 0.8. With nine holes neighbouring centres
        // are about 0.31 apart, still more than two such radii, 0.288.
        const engine::Vector2 centre =
            holes == 1 ? engine::Vector2(0.1f, 0.05f) : engine::Vector2(0.45f * std::cos(c), 0.45f * std::sin(c));
        const float p1 = random.Range(0, kTwoPi);
        std::vector<engine::Vector2> loop;
        for (int i = 0; i < holePoints; ++i) {
            const float a = kTwoPi * (static_cast<float>(i) + random.Range(0.2f, 0.8f)) / holePoints;
            const float r = 0.12f * (1.0f + 0.2f * std::sin(2 * a + p1));
            loop.emplace_back(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
        }
        loops.push_back(loop);
    }

    // Directed edges, cut into runs of 1 to 8 and shuffled.
    std::vector<std::vector<std::pair<size_t, size_t>>> runs;  // (loop, index) pairs of edge starts
    for (size_t l = 0; l < loops.size(); ++l) {
        const size_t n = loops[l].size();
        for (size_t i = 0; i < n;) {
            const size_t length = std::min<size_t>(1 + random.Next() % 8, n - i);
            std::vector<std::pair<size_t, size_t>> r;
            for (size_t k = 0; k < length; ++k) r.emplace_back(l, i + k);
            runs.push_back(r);
            i += length;
        }
    }
    for (size_t i = runs.size(); i > 1; --i) std::swap(runs[i - 1], runs[static_cast<size_t>(random.Next() % i)]);

    // Plane axes u, v with u x v = -n, the handedness of the triangulator's projected frame,
    // so that clockwise in (u, v) is clockwise there too.
    const engine::Vector3 n = normal.Normalized();
    const engine::Vector3 helper = std::fabs(n.x) < 0.9f ? engine::Vector3(1, 0, 0) : engine::Vector3(0, 1, 0);
    const engine::Vector3 u = engine::Vector3::Cross(helper, n).Normalized();
    // For n = (0, 0, 1) this gives u = (0, -1, 0) and v = (-1, 0, 0), whose cross product is (0,
    // 0, -1).
    const engine::Vector3 v = engine::Vector3::Cross(u, n);
    CutOutline out;
    out.normal = normal;
    std::vector<std::vector<int32_t>> id(loops.size());
    for (size_t l = 0; l < loops.size(); ++l) id[l].assign(loops[l].size(), -1);
    auto point = [&](size_t l, size_t i) {
        int32_t& slot = id[l][i];
        // A point gets its number when an edge first needs it, so numbers follow the shuffled
        // edges and the two edges at a corner share one point.
        if (slot < 0) {
            const engine::Vector2 q = loops[l][i];
            slot = static_cast<int32_t>(out.points.size());
            out.points.emplace_back(u * (3 * q.x) + v * (3 * q.y));
        }
        return slot;
    };
    for (const auto& r : runs) {
        for (const auto& [l, i] : r) {
            // Two statements, because as arguments of one call the order of evaluation would be
            // open and so would the numbering.
            const int32_t a = point(l, i);
            const int32_t b = point(l, (i + 1) % loops[l].size());
            out.edges.emplace_back(a, b);
        }
    }
    return out;
}

std::vector<engine::Vector2> PointOnAnEdgeWithinRounding() {
    // Nine significant digits are enough to name one float exactly. Shortening these numbers would
    // move the points and could lose the case they hold.
    return {{1.0f, 0.5f},
            {0.0f, 0.5f},
            {0.729773045f, 0.506253481f},
            {0.122067757f, 0.606316388f},
            {0.47475335f, 0.899402201f},
            {0.598548412f, 0.342999995f},
            {0.590735197f, 0.169738322f},
            {0.564015746f, 0.49503395f},
            {0.000524995732f, 0.751386046f},
            {0.578670561f, 0.0941499546f},
            {0.385929435f, 0.898505509f},
            {0.201303661f, 0.694058836f},
            {0.151126474f, 0.708385646f},
            {0.572016358f, 0.276176393f},
            {0.356679201f, 0.829710484f}};
}

std::vector<MeshVertex> PlanePoints(const std::vector<engine::Vector2>& xy) {
    std::vector<MeshVertex> out;
    for (engine::Vector2 p : xy) out.emplace_back(engine::Vector3(p.x, p.y, 0.0f));
    return out;
}

}  // namespace geometry_test
