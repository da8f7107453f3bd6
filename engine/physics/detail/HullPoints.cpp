/*
 * Thins a point list to at most kMaxPoints and wraps a convex hull around the result. Short lists
 * pass through whole; longer ones are scanned against a fixed table of directions, which is built
 * on first use and shared by later calls.
 */
#include "engine/physics/detail/HullPoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine::detail {

namespace {

// The six axes, then a Fibonacci spiral over the sphere: an even spread with no crowding at
// the poles. Kept as three arrays so the search below runs several directions at once.
struct Directions {
    static constexpr size_t kCount = HullPoints::kMaxPoints;
    std::array<float, kCount> x{}, y{}, z{};

    Directions() {
        const float axes[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (size_t i = 0; i < 6; ++i) Set(i, axes[i][0], axes[i][1], axes[i][2]);
        const size_t spiral = kCount - 6;
        // The golden angle, about 2.4 radians: each spiral point turns this far from the one
        // before, so neighbouring heights do not line up.
        const double golden = 3.14159265358979323846 * (3.0 - std::sqrt(5.0));
        for (size_t i = 0; i < spiral; ++i) {
            // Heights sit at the middle of equal slices: with 122 spiral points they run from
            // about 0.992 down to -0.992, so none repeats the y axes set above.
            const double h = 1.0 - 2.0 * (static_cast<double>(i) + 0.5) / static_cast<double>(spiral);
            const double r = std::sqrt(1.0 - h * h);
            const double a = golden * static_cast<double>(i);
            Set(6 + i, static_cast<float>(r * std::cos(a)), static_cast<float>(h), static_cast<float>(r * std::sin(a)));
        }
    }
    void Set(size_t i, float dx, float dy, float dz) {
        x[i] = dx;
        y[i] = dy;
        z[i] = dz;
    }
};

}  // namespace

// `from` must not be `points` itself, which is cleared first.
void HullPoints::Choose(const std::vector<btVector3>& from) {
    points.clear();
    if (from.size() <= static_cast<size_t>(kMaxPoints)) {
        points = from;
    } else {
        static const Directions directions;
        std::array<float, Directions::kCount> reach;
        std::array<int32_t, Directions::kCount> furthest;
        reach.fill(-BT_LARGE_FLOAT);
        furthest.fill(0);
        for (size_t i = 0; i < from.size(); ++i) {
            const float px = from[i].x(), py = from[i].y(), pz = from[i].z();
            const auto index = static_cast<int32_t>(i);
            // Branch-free (selects by mask), so the compiler runs several directions at once.
            for (size_t d = 0; d < Directions::kCount; ++d) {
                const float r = px * directions.x[d] + py * directions.y[d] + pz * directions.z[d];
                // True becomes -1 (all bits set) and takes the new index, false becomes 0 and
                // keeps the old one. On a tie the earlier vertex stays.
                const int32_t further = -static_cast<int32_t>(r > reach[d]);
                furthest[d] = (index & further) | (furthest[d] & ~further);
                reach[d] = std::max(reach[d], r);
            }
        }
        // Several directions often pick the same vertex. Sorting brings the repeats together for
        // unique and restores the mesh's order, so fewer than kMaxPoints may remain.
        std::sort(furthest.begin(), furthest.end());
        const auto last = std::unique(furthest.begin(), furthest.end());
        for (auto it = furthest.begin(); it != last; ++it) points.push_back(from[static_cast<size_t>(*it)]);
    }
    hull.compute(points[0].m_floats, sizeof(btVector3), static_cast<int>(points.size()), 0, 0);
}

}  // namespace engine::detail
