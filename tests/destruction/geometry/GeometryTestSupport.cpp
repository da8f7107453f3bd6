#include "GeometryTestSupport.h"

#include <cmath>
#include <map>
#include <unordered_map>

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
        if (found == static_cast<int32_t>(i)) grid[k].push_back(found);
    }
    return id;
}

std::vector<engine::Vector3> CombinedPositions(const FragmentData& piece) {
    std::vector<engine::Vector3> positions;
    for (const auto* list : {&piece.Vertices, &piece.CutVertices})
        for (const MeshVertex& v : *list) positions.push_back(v.position);
    return positions;
}

}  // namespace

SurfaceReport CheckClosed(const FragmentData& piece) {
    SurfaceReport report;
    const std::vector<engine::Vector3> positions = CombinedPositions(piece);
    const std::vector<int32_t> id = MergePositions(positions);
    std::map<std::pair<int32_t, int32_t>, int> edges;
    for (const auto& list : piece.Triangles) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            int32_t t[3];
            for (int k = 0; k < 3; ++k) {
                const int32_t v = list[i + static_cast<size_t>(k)];
                if (v < 0 || static_cast<size_t>(v) >= id.size()) {
                    report.problem =
                        engine::Format("index {0} outside {1} vertices", v, static_cast<int64_t>(id.size()));
                    return report;
                }
                t[k] = id[static_cast<size_t>(v)];
            }
            if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) continue;
            ++report.triangles;
            for (int k = 0; k < 3; ++k) ++edges[{t[k], t[(k + 1) % 3]}];
        }
    }
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        const int back = reverse == edges.end() ? 0 : reverse->second;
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

double SignedArea(const Triangulator& t, int32_t a, int32_t b, int32_t c) {
    const engine::Vector2 A = t.points[static_cast<size_t>(a)].coords;
    const engine::Vector2 B = t.points[static_cast<size_t>(b)].coords;
    const engine::Vector2 C = t.points[static_cast<size_t>(c)].coords;
    return (double(B.x) - A.x) * (double(C.y) - A.y) - (double(B.y) - A.y) * (double(C.x) - A.x);
}

float Random::Range(float lo, float hi) {
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return static_cast<float>(lo + (hi - lo) * unit);
}

engine::Vector3 Random::OnUnitSphere() {
    for (;;) {
        const engine::Vector3 v(Range(-1, 1), Range(-1, 1), Range(-1, 1));
        const float m = v.SqrMagnitude();
        if (m > 0.01f && m <= 1.0f) return v / std::sqrt(m);
    }
}

std::vector<MeshVertex> PlanePoints(const std::vector<engine::Vector2>& xy) {
    std::vector<MeshVertex> out;
    for (engine::Vector2 p : xy) out.emplace_back(engine::Vector3(p.x, p.y, 0.0f));
    return out;
}

}  // namespace geometry_test
