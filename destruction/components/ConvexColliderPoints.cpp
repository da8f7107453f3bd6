/*
 * Thins a mesh's vertices to those that reach furthest along a fixed set of directions. Directions
 * holds the unit vectors, and Reduce scans the vertices once, keeping the index of the best one
 * per direction. The result is a subset of the input positions, so its convex hull never extends
 * beyond the original one.
 */
#include "destruction/components/ConvexColliderPoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

using engine::Vector3;

namespace {

// The six axes, then a Fibonacci spiral over the sphere: an even spread with no pole crowding.
struct Directions {
    std::array<float, ConvexColliderPoints::kDirections> x{}, y{}, z{};
    Directions() {
        const Vector3 axes[6] = {Vector3::Right, Vector3::Left, Vector3::Up, Vector3::Down, Vector3::Forward, Vector3::Back};
        // The exact axes keep the outermost vertex on each side, so the bounding box survives the
        // reduction.
        for (int i = 0; i < 6; ++i) Set(i, axes[i]);
        const int spiral = ConvexColliderPoints::kDirections - 6;
        const double golden = engine::Mathf::PI * (3.0 - std::sqrt(5.0));
        for (int i = 0; i < spiral; ++i) {
            // The half step keeps off the poles: 10 points would give heights 0.9, 0.7, down to
            // -0.9.
            const double h = 1.0 - 2.0 * (i + 0.5) / spiral;
            const double r = std::sqrt(1.0 - h * h);
            const double a = golden * i;
            Set(6 + i, Vector3(static_cast<float>(r * std::cos(a)), static_cast<float>(h), static_cast<float>(r * std::sin(a))));
        }
    }
    void Set(int i, Vector3 d) {
        x[static_cast<size_t>(i)] = d.x;
        y[static_cast<size_t>(i)] = d.y;
        z[static_cast<size_t>(i)] = d.z;
    }
};

}  // namespace

std::optional<engine::MeshData> ConvexColliderPoints::Reduce(const engine::MeshData& mesh) {
    const std::vector<Vector3>& positions = mesh.Vertices();
    if (positions.size() <= static_cast<size_t>(kMaxPoints)) return std::nullopt;
    static const Directions directions;

    std::array<float, kDirections> best;
    std::array<int32_t, kDirections> arg;
    best.fill(-engine::Mathf::Infinity);
    arg.fill(-1);
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vector3 p = positions[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        const auto index = static_cast<int32_t>(i);
        // Branch-free (selects by mask), so the compiler runs several directions at once.
        for (size_t d = 0; d < static_cast<size_t>(kDirections); ++d) {
            const float dot = p.x * directions.x[d] + p.y * directions.y[d] + p.z * directions.z[d];
            // All ones when further, else zero: at index 7, -1 takes 7 and 0 keeps the old entry.
            // Equal distances keep the earlier vertex.
            const int32_t further = -static_cast<int32_t>(dot > best[d]);
            arg[d] = (index & further) | (arg[d] & ~further);
            best[d] = std::max(best[d], dot);
        }
    }
    std::vector<int32_t> chosen(arg.begin(), arg.end());
    // Entries stay at -1 when no finite vertex was seen; the result is then an empty mesh.
    std::erase(chosen, -1);
    // One corner can win several directions; sorting puts its repeats side by side for unique and
    // keeps the mesh's vertex order.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());

    std::vector<Vector3> points;
    points.reserve(chosen.size());
    for (int32_t i : chosen) points.push_back(positions[static_cast<size_t>(i)]);
    engine::MeshData out;
    out.SetVertices(std::move(points));
    out.RecalculateBounds();
    return out;
}
