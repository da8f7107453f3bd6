#include "destruction/components/CoincidentVertices.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "destruction/geometry/MathUtils.h"

using engine::Vector3;

namespace {

// Grid cells about a millimetre wide, far wider than the coincidence distance: a point more
// than a margin away from its cell's faces can only meet points of its own cell, so most points
// look into one cell; one near a face also looks into the neighbour beyond it. The margin is
// half again the coincidence distance, far beyond any rounding of the predicate.
constexpr double kCell = 1.0 / 1024.0;
constexpr double kMargin = 1.5e-5 / kCell;  // in cell widths
// Up to this magnitude cell numbers and the position within a cell are exact enough in double;
// such large points coincide only with points equal to them in that coordinate, and are
// compared pairwise.
constexpr float kGridLimit = 1e12f;

struct Cell {
    int64_t x = 0, y = 0, z = 0;
    bool operator==(const Cell&) const = default;
};

uint64_t HashOf(const Cell& c) {
    uint64_t h = static_cast<uint64_t>(c.x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(c.z) * 0x165667B19E3779F9ull;
    return h ^ (h >> 29);
}

bool Gridable(Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::fabs(p.x) < kGridLimit &&
           std::fabs(p.y) < kGridLimit && std::fabs(p.z) < kGridLimit;
}

// Cell number along one axis, and the neighbouring cell to search as well: -1 or +1 when the
// point is within the margin of that face, 0 when it is not near either.
int64_t CellAlong(float v, int64_t& towards) {
    const double t = static_cast<double>(v) / kCell;
    const double f = std::floor(t);
    const double within = t - f;
    towards = within < kMargin ? -1 : (within > 1.0 - kMargin ? 1 : 0);
    return static_cast<int64_t>(f);
}

}  // namespace

bool CoincidentVertices::Coincide(Vector3 a, Vector3 b) {
    return (a - b).SqrMagnitude() < MathUtils::kCoincidentSqrDistance;
}

CoincidentVertices CoincidentVertices::FindByPairScan(std::span<const Vector3> positions) {
    const size_t n = positions.size();
    std::vector<std::vector<int32_t>> lists(n);
    for (size_t j = 0; j < n; ++j)
        for (size_t k = j + 1; k < n; ++k)
            if (Coincide(positions[j], positions[k])) {
                lists[j].push_back(static_cast<int32_t>(k));
                lists[k].push_back(static_cast<int32_t>(j));
            }
    CoincidentVertices out;
    out.offsets_.reserve(n + 1);
    for (const auto& list : lists) {
        out.links_.insert(out.links_.end(), list.begin(), list.end());
        out.offsets_.push_back(static_cast<uint32_t>(out.links_.size()));
    }
    return out;
}

CoincidentVertices CoincidentVertices::FindByHash(std::span<const Vector3> positions) {
    const size_t n = positions.size();
    std::vector<Cell> cells(n);
    std::vector<Cell> towards(n);
    enum Where : uint8_t { kNowhere, kGrid, kOutside };
    std::vector<uint8_t> where(n, kNowhere);
    std::vector<int32_t> outside;  // finite points too large for the grid, ascending

    const size_t bucketCount = std::bit_ceil(std::max<size_t>(n * 2, 16));
    std::vector<int32_t> head(bucketCount, -1);
    std::vector<int32_t> next(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = positions[i];
        if (!Gridable(p)) {
            // A non-finite coordinate makes every distance infinite or NaN: such a point
            // coincides with nothing.
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) {
                where[i] = kOutside;
                outside.push_back(static_cast<int32_t>(i));
            }
            continue;
        }
        Cell& c = cells[i];
        Cell& t = towards[i];
        c.x = CellAlong(p.x, t.x);
        c.y = CellAlong(p.y, t.y);
        c.z = CellAlong(p.z, t.z);
        where[i] = kGrid;
        const size_t b = HashOf(c) & (bucketCount - 1);
        next[i] = head[b];
        head[b] = static_cast<int32_t>(i);
    }

    CoincidentVertices out;
    out.offsets_.reserve(n + 1);
    for (size_t v = 0; v < n; ++v) {
        const size_t first = out.links_.size();
        const Vector3 p = positions[v];
        if (where[v] == kGrid) {
            const Cell c = cells[v];
            const Cell t = towards[v];
            for (int corner = 0; corner < 8; ++corner) {
                // Corners that step along an axis without a near face repeat the home cell.
                if (((corner & 1) && !t.x) || ((corner & 2) && !t.y) || ((corner & 4) && !t.z)) continue;
                const Cell q{c.x + ((corner & 1) ? t.x : 0), c.y + ((corner & 2) ? t.y : 0),
                             c.z + ((corner & 4) ? t.z : 0)};
                for (int32_t w = head[HashOf(q) & (bucketCount - 1)]; w >= 0; w = next[static_cast<size_t>(w)]) {
                    const auto wi = static_cast<size_t>(w);
                    if (wi != v && cells[wi] == q && Coincide(p, positions[wi])) out.links_.push_back(w);
                }
            }
        } else if (where[v] == kOutside) {
            for (int32_t w : outside)
                if (static_cast<size_t>(w) != v && Coincide(p, positions[static_cast<size_t>(w)])) out.links_.push_back(w);
        }
        std::sort(out.links_.begin() + static_cast<std::ptrdiff_t>(first), out.links_.end());
        out.offsets_.push_back(static_cast<uint32_t>(out.links_.size()));
    }
    return out;
}
