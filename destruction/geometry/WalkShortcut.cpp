#include "destruction/geometry/WalkShortcut.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Vector2;

namespace {

constexpr int V1 = 0, V2 = 1, V3 = 2, E12 = 3, E31 = 5;

// Bound of the rounding of one single-precision side test, relative to P (see the header), and
// what underflowing products can add.
constexpr double kG = 4.01 / 16777216.0;  // 4.01 * 2^-24
// Reach of a side test from a super-triangle corner over [0, 1]^2: |p - a| <= 142.9.
constexpr double kB = 143.0 * kG;
// h / L for edges no shorter than 2^-100, h = 2^-148; shorter edges make a row unusable here.
constexpr double kTinyOverLength = 0x1p-46;
constexpr double kShortestSquared = 0x1p-200;
// Relative slack for the rounding of the double-precision bounds below.
constexpr double kSlack = 1.0 + 0x1p-40;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Distance from T's edges that p must keep; also the reach below which a corner of a row of
// input points is not recorded. Edges of such rows are at most 1.415 g + h / L off, well below.
// (rho_ scales with the spacing of the points, 1.5e-3 / sqrt(N), and is at least kRhoFloor.)
constexpr double kRhoFloor = 0x1p-21;
static_assert(1.42 * kG + kTinyOverLength < kRhoFloor, "the edges of a row of input points must reach less than rho");
// Smallest sine of an input corner of a row with one super-triangle corner for which the
// corner reaches at most 3B: (B + 1.415 g + h / L) / sine <= 3B with slack.
constexpr double kSuperSine = 0.3367;
// Radius of the disk around p that must lie in rows of input points, and the reach beyond
// which a corner of a row with a super-triangle corner is recorded.
constexpr double kDisk = 3.0 * kB;
// Cells per side of a coarse cell.
constexpr int32_t kCoarse = 4;
// A locating walk longer than this gives up (the walk from the newest row then runs).
constexpr int kMaxSteps = 48;
// Below this many points the walk from the newest row is short and the records do not pay.
constexpr int32_t kFewestPoints = 4096;
// The shortcut turns itself off when it has located fewer than four in five of the points
// offered to it (checked every kCheckEvery points from the kFirstCheck-th on).
constexpr int32_t kFirstCheck = 256;
constexpr int32_t kCheckEvery = 64;

using Point = WalkShortcut::Point;

Point At(const std::vector<Vector2>& coords, int32_t v) {
    const Vector2 c = coords[static_cast<size_t>(v)];
    return {c.x, c.y};
}

double SquaredDistance(Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// Twice the area of clockwise (a, b, c) in exact arithmetic is at least this; 0 or less when
// that cannot be shown. (Orientation in double precision with a generous rounding bound.)
double ClockwiseAreaLowerBound(Point a, Point b, Point c) {
    const double left = (b.x - a.x) * (c.y - a.y);
    const double right = (b.y - a.y) * (c.x - a.x);
    const double orientation = left - right;
    const double error = 0x1p-50 * (std::fabs(left) + std::fabs(right));
    return -orientation - error;
}

}  // namespace

WalkShortcut::WalkShortcut(std::vector<Row>& rows, const std::vector<Vector2>& coords, int32_t pointCount)
    : rows_(rows), coords_(coords), n_(pointCount) {
    if (n_ < kFewestPoints) {
        usable_ = false;  // the walk from the newest row is short anyway
        return;
    }
    grid_ = std::max<int32_t>(1, static_cast<int32_t>(std::sqrt(static_cast<double>(n_) / 4.0)));
    cellRow_.assign(static_cast<size_t>(grid_) * static_cast<size_t>(grid_), -1);
    cellRecords_.assign(cellRow_.size(), 0);
    rho_ = std::max(kRhoFloor, 1.5e-3 / std::sqrt(static_cast<double>(std::max<int32_t>(n_, 1))));
    coarseGrid_ = (grid_ + kCoarse - 1) / kCoarse;
    coarseRow_.assign(static_cast<size_t>(coarseGrid_) * static_cast<size_t>(coarseGrid_), -1);
    record_.assign(rows_.size(), Record::None);
    for (int32_t i = 0; i < n_; ++i) {
        const Vector2 c = coords_[static_cast<size_t>(i)];
        if (!(c.x >= 0.0f && c.x <= 1.0f && c.y >= 0.0f && c.y <= 1.0f)) usable_ = false;  // also NaN
    }
}

int32_t WalkShortcut::Cell(double v) const {
    const double scaled = v * grid_;
    if (!(scaled >= 0.0)) return 0;
    if (scaled >= grid_ - 1) return grid_ - 1;
    return static_cast<int32_t>(scaled);
}

int32_t WalkShortcut::Locate(Vector2 p, int32_t last) {
    // Where the proof rarely goes through (points along outlines make long thin rows whose
    // reach covers much of the grid), keeping the records costs more than the walks it saves:
    // the shortcut then steps aside for good.
    if (++attempts_ % kCheckEvery == 0 && attempts_ >= kFirstCheck && found_ * 5 < attempts_ * 4) {
        usable_ = false;
        return -1;
    }
    if (notClockwise_ > 0) return -1;
    const int32_t cx = Cell(p.x), cy = Cell(p.y);
    const size_t cell = static_cast<size_t>(cy) * static_cast<size_t>(grid_) + static_cast<size_t>(cx);
    if (cellRecords_[cell] != 0) return -1;

    // Walk with the same side tests from the newest row made in p's cell, or else in a
    // neighbouring cell, or else in p's coarse cell.
    int32_t t = cellRow_[cell];
    if (t < 0 && cx > 0) t = cellRow_[cell - 1];
    if (t < 0 && cx + 1 < grid_) t = cellRow_[cell + 1];
    if (t < 0 && cy > 0) t = cellRow_[cell - static_cast<size_t>(grid_)];
    if (t < 0 && cy + 1 < grid_) t = cellRow_[cell + static_cast<size_t>(grid_)];
    if (t < 0) t = coarseRow_[static_cast<size_t>(cy / kCoarse) * static_cast<size_t>(coarseGrid_) + static_cast<size_t>(cx / kCoarse)];
    if (t < 0) t = last;
    const Vector2* xy = coords_.data();
    for (int step = 0;; ++step) {
        if (step == kMaxSteps || t < 0) return -1;
        const Row& row = rows_[static_cast<size_t>(t)];
        const Vector2 a = xy[row[V1]], b = xy[row[V2]], c = xy[row[V3]];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0.0f) {
            t = row[E12];
        } else if ((c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x) > 0.0f) {
            t = row[E12 + 1];
        } else if ((a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x) > 0.0f) {
            t = row[E31];
        } else {
            break;
        }
    }

    // p must lie inside T farther than rho from its edges, and the disk of radius 3B around p
    // must lie in T, or (when T has three input corners) in T and the neighbour across at most
    // one of its edges, which must have three input corners too.
    const Row& row = rows_[static_cast<size_t>(t)];
    const bool superCorner = row[V1] >= n_ || row[V2] >= n_ || row[V3] >= n_;
    const Point q{p.x, p.y};
    const Point corner[3] = {At(coords_, row[V1]), At(coords_, row[V2]), At(coords_, row[V3])};
    int near = -1;
    for (int i = 0; i < 3; ++i) {
        const Point a = corner[i], b = corner[i == 2 ? 0 : i + 1];
        // Twice the area of (a, b, p), clockwise, is the distance from p to the line times |b - a|.
        const double inside = ClockwiseAreaLowerBound(a, b, q);
        const double length2 = SquaredDistance(a, b) * kSlack;
        if (!(inside > 0.0) || inside * inside <= rho_ * rho_ * length2) return -1;
        if (inside * inside <= kDisk * kDisk * length2) {
            if (superCorner || near >= 0) return -1;
            near = i;
        }
    }
    if (near >= 0) {
        const int32_t u = row[static_cast<size_t>(E12 + near)];
        if (u < 0) return -1;
        const Row& beyond = rows_[static_cast<size_t>(u)];
        if (beyond[V1] >= n_ || beyond[V2] >= n_ || beyond[V3] >= n_) return -1;
        // The neighbour's corners other than the shared edge's: its two other edges must be
        // farther than 3B from p, on whichever side.
        const int32_t a = row[static_cast<size_t>(near)], b = row[static_cast<size_t>(near == 2 ? 0 : near + 1)];
        const int32_t x = beyond[V1] != a && beyond[V1] != b ? beyond[V1] : (beyond[V2] != a && beyond[V2] != b ? beyond[V2] : beyond[V3]);
        const Point far = At(coords_, x);
        for (const Point end : {corner[near], corner[near == 2 ? 0 : near + 1]}) {
            const double left = (far.x - end.x) * (q.y - end.y);
            const double right = (far.y - end.y) * (q.x - end.x);
            const double away = std::fabs(left - right) - 0x1p-50 * (std::fabs(left) + std::fabs(right));
            if (!(away > 0.0) || away * away <= kDisk * kDisk * SquaredDistance(end, far) * kSlack) return -1;
        }
    }
    ++found_;
    return t;
}

void WalkShortcut::Forget(int32_t t) {
    const size_t i = static_cast<size_t>(t);
    if (record_[i] == Record::Cells) {
        const Row& row = rows_[i];
        double reach[3];
        CornerReach(row, reach);  // as when it was recorded: the corners have not moved
        Mark(row, reach, -1);
    }
    if (record_[i] == Record::NotClockwise) --notClockwise_;
    record_[i] = Record::None;
}

void WalkShortcut::Check(int32_t point, int32_t last, int32_t swaps, bool adjacencyIntact) {
    if (!adjacencyIntact) {
        usable_ = false;
        return;
    }
    const Vector2 p = coords_[static_cast<size_t>(point)];
    const int32_t cx = Cell(p.x), cy = Cell(p.y);
    cellRow_[static_cast<size_t>(cy) * static_cast<size_t>(grid_) + static_cast<size_t>(cx)] = last;
    coarseRow_[static_cast<size_t>(cy / kCoarse) * static_cast<size_t>(coarseGrid_) + static_cast<size_t>(cx / kCoarse)] = last;

    // The rows the insertion wrote are exactly the rows around p: each is (p, u, v), and the
    // row across p->u is (p, w, u), so going round p each row's v is the previous row's u.
    // There are three plus one per swap.
    const int32_t expected = swaps + 3;
    const Point centre{p.x, p.y};
    Spoke v = MakeSpoke(centre, rows_[static_cast<size_t>(last)][V3]);
    int32_t t = last;
    int32_t seen = 0;
    do {
        const Row& row = rows_[static_cast<size_t>(t)];
        if (row[V1] != point || row[V3] != v.corner || ++seen > expected) {
            usable_ = false;
            return;
        }
        const Spoke u = MakeSpoke(centre, row[V2]);
        CheckStarRow(t, u, v);
        const int32_t next = row[E12];
        if (next < 0 || rows_[static_cast<size_t>(next)][E31] != t) {
            usable_ = false;
            return;
        }
        v = u;
        t = next;
    } while (t != last);
    if (seen != expected) usable_ = false;
}

WalkShortcut::Spoke WalkShortcut::MakeSpoke(Point centre, int32_t corner) const {
    const Point c = At(coords_, corner);
    Spoke spoke;
    spoke.corner = corner;
    spoke.at = c;
    spoke.dx = c.x - centre.x;
    spoke.dy = c.y - centre.y;
    spoke.length2 = spoke.dx * spoke.dx + spoke.dy * spoke.dy;
    return spoke;
}

void WalkShortcut::CheckStarRow(int32_t t, const Spoke& u, const Spoke& v) {
    // Row t is (p, u, v). Quick tests, without roots or divisions, that no corner needs a
    // record; CornerReach decides the rest.
    const double left = u.dx * v.dy, right = u.dy * v.dx;
    const double area = (right - left) - 0x1p-50 * (std::fabs(left) + std::fabs(right));  // twice, from below
    const double rx = v.at.x - u.at.x, ry = v.at.y - u.at.y;
    const double rim2 = rx * rx + ry * ry;
    const bool uSuper = u.corner >= n_, vSuper = v.corner >= n_;
    if (area > 0.0) {
        if (!uSuper && !vSuper) {
            // Every sine is at least area / longest^2 and the longest edge bounds D: each corner
            // reaches at most (2 g D + 2 h / L) longest^2 / (area - 2 g longest^2) <= rho.
            const double longest2 = std::max({u.length2, v.length2, rim2}) * (1.0 + 0x1p-50);
            const double room = rho_ * (area - 2.0 * kG * longest2) - 2.0 * kTinyOverLength * longest2 * kSlack;
            const double need = 2.0 * kG * longest2 * kSlack;  // times D
            if (std::min({u.length2, v.length2, rim2}) * (1.0 - 0x1p-50) > kShortestSquared && room > 0.0 &&
                need * need * longest2 <= room * room) {
                return;
            }
        } else if (uSuper != vSuper) {
            // Both input corners have a sine of at least kSuperSine: they reach at most 3B.
            const double between = uSuper ? v.length2 : u.length2;    // edge between the input corners
            const double fromCentre = uSuper ? u.length2 : v.length2;  // p to the super-triangle corner
            const double bound = kSuperSine * kSuperSine * between * (1.0 + 0x1p-48);
            if (between * (1.0 - 0x1p-50) > kShortestSquared && area * area >= bound * fromCentre &&
                area * area >= bound * rim2) {
                return;
            }
        } else {
            return;  // two super-triangle corners: reaches less than 3B
        }
    }
    Record& record = record_[static_cast<size_t>(t)];
    double reach[3];
    const Row& row = rows_[static_cast<size_t>(t)];
    if (!CornerReach(row, reach)) {
        record = Record::NotClockwise;
        ++notClockwise_;
        return;
    }
    if (reach[0] > 0.0 || reach[1] > 0.0 || reach[2] > 0.0) {
        record = Record::Cells;
        Mark(row, reach, +1);
    }
}

bool WalkShortcut::CornerReach(const Row& row, double reach[3]) const {
    const Point corner[3] = {At(coords_, row[V1]), At(coords_, row[V2]), At(coords_, row[V3])};
    const double area = ClockwiseAreaLowerBound(corner[0], corner[1], corner[2]);
    if (!(area > 0.0)) return false;
    // edge i runs from corner i to corner i + 1; corner i lies between edges i - 1 and i
    double length2[3];
    for (int i = 0; i < 3; ++i) {
        length2[i] = SquaredDistance(corner[i], corner[i == 2 ? 0 : i + 1]);
        if (row[static_cast<size_t>(i)] < n_ && row[static_cast<size_t>(i == 2 ? 0 : i + 1)] < n_ &&
            length2[i] * (1.0 - 0x1p-50) <= kShortestSquared) {
            return false;  // too short for the bound on its test
        }
    }
    const int supers = int(row[V1] >= n_) + int(row[V2] >= n_) + int(row[V3] >= n_);
    const double longest = std::sqrt(std::max({length2[0], length2[1], length2[2]}) * (1.0 + 0x1p-50));
    for (int i = 0; i < 3; ++i) {
        reach[i] = 0.0;
        if (supers == 2 || row[static_cast<size_t>(i)] >= n_) continue;  // beyond [0, 1]^2 or below 3B
        const double sine =
            area / std::sqrt(length2[i == 0 ? 2 : i - 1] * length2[i] * (1.0 + 0x1p-48));  // from below
        double r = 0.0;
        if (supers == 0) {
            if (!(sine > 4.0 * kG)) return false;
            r = (2.0 * kG * longest + 2.0 * kTinyOverLength) / (sine - 2.0 * kG) * kSlack;
            if (r <= rho_) r = 0.0;
        } else {
            r = (kB + 1.415 * kG + kTinyOverLength) / sine * kSlack;
            if (r <= kDisk) r = 0.0;
        }
        reach[i] = r;
    }
    return true;
}

void WalkShortcut::Mark(const Row& row, const double reach[3], int32_t delta) {
    // The box of each corner grown by its reach.
    for (int i = 0; i < 3; ++i) {
        if (!(reach[i] > 0.0)) continue;
        const Vector2 c = coords_[static_cast<size_t>(row[static_cast<size_t>(i)])];
        const int32_t cx0 = Cell(c.x - reach[i]), cx1 = Cell(c.x + reach[i]);
        for (int32_t cy = Cell(c.y - reach[i]), cy1 = Cell(c.y + reach[i]); cy <= cy1; ++cy) {
            int32_t* line = cellRecords_.data() + static_cast<size_t>(cy) * static_cast<size_t>(grid_);
            for (int32_t cx = cx0; cx <= cx1; ++cx) line[cx] += delta;
        }
    }
}

