/*
 * Turns a request into waypoints in stages that share one Grid: obstacles are stamped into cells,
 * Search finds the cheapest chain of cells, and Plan converts that chain to points and drops those
 * a straight line can skip. One flat index, row times width plus column, names a cell in the
 * blocked, cost and predecessor arrays alike. The start and goal cells are freed between building
 * the grid and searching it, since a blocked goal cell could never be entered.
 */
#include "game/modes/autoplay/PathPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

namespace autoplay {

using engine::Vector2;

bool GroundBox::Contains(Vector2 p, float grow) const {
    // The offset is projected on each axis, so the axes must be unit length and perpendicular.
    // With halfX 0.5 and grow 1.5, points up to 2.0 from the centre along axisX count as inside,
    // edge included.
    const Vector2 d = p - centre;
    return std::abs(Vector2::Dot(d, axisX)) <= halfX + grow && std::abs(Vector2::Dot(d, axisZ)) <= halfZ + grow;
}

namespace {

/// The searched ground as cells; a cell is blocked when its centre is inside a grown obstacle.
class Grid {
public:
    explicit Grid(const PathRequest& r) : cell_(r.cell) {
        const Vector2 lo(std::min(r.start.x, r.goal.x) - r.margin, std::min(r.start.y, r.goal.y) - r.margin);
        const Vector2 hi(std::max(r.start.x, r.goal.x) + r.margin, std::max(r.start.y, r.goal.y) + r.margin);
        origin_ = lo;
        // The extra cell gives a point lying exactly on the far edge a cell of its own. From x 0
        // to 10 with margin 20 and cell 0.5, the span 50 gives 100 + 1 cells, and x = hi falls in
        // cell 100.
        width_ = static_cast<int>(std::ceil((hi.x - lo.x) / cell_)) + 1;
        height_ = static_cast<int>(std::ceil((hi.y - lo.y) / cell_)) + 1;
        blocked_.assign(static_cast<size_t>(width_ * height_), 0);
        for (int j = 0; j < height_; ++j)
            for (int i = 0; i < width_; ++i) {
                const Vector2 c = Centre(i, j);
                for (const GroundBox& box : r.obstacles)
                    if (box.Contains(c, r.clearance)) {
                        blocked_[Index(i, j)] = 1;
                        break;
                    }
            }
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t Index(int i, int j) const { return static_cast<size_t>(j * width_ + i); }
    bool Inside(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < height_; }
    // Outside counts as blocked, so the search stops at the border, and the lookup behind the ||
    // never gets an index out of range.
    bool Blocked(int i, int j) const { return !Inside(i, j) || blocked_[Index(i, j)] != 0; }
    void Free(int i, int j) {
        if (Inside(i, j)) blocked_[Index(i, j)] = 0;
    }
    Vector2 Centre(int i, int j) const {
        return {origin_.x + (static_cast<float>(i) + 0.5f) * cell_, origin_.y + (static_cast<float>(j) + 0.5f) * cell_};
    }
    void CellOf(Vector2 p, int& i, int& j) const {
        // Clamping puts a point beyond the grid in the nearest edge cell, which keeps later Index
        // calls valid.
        i = std::clamp(static_cast<int>(std::floor((p.x - origin_.x) / cell_)), 0, width_ - 1);
        j = std::clamp(static_cast<int>(std::floor((p.y - origin_.y) / cell_)), 0, height_ - 1);
    }
    /// No blocked cell on the straight line from a to b.
    bool Sees(Vector2 a, Vector2 b) const {
        const float length = Vector2::Distance(a, b);
        // Samples lie at most half a cell apart: length 3 with cell 0.5 gives 12 steps, 13
        // samples. The minimum of 1 avoids dividing by zero when a equals b.
        const int steps = std::max(1, static_cast<int>(std::ceil(length / (cell_ * 0.5f))));
        for (int s = 0; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            int i = 0, j = 0;
            CellOf(a + (b - a) * t, i, j);
            if (Blocked(i, j)) return false;
        }
        return true;
    }

private:
    float cell_;
    Vector2 origin_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> blocked_;
};

/// The cells of the cheapest route, goal first; empty when there is none.
std::vector<size_t> Search(const Grid& grid, int si, int sj, int gi, int gj) {
    const size_t count = static_cast<size_t>(grid.Width() * grid.Height());
    std::vector<float> cost(count, std::numeric_limits<float>::infinity());
    // The value count is no valid index, so it marks "no predecessor"; the start keeps it, which
    // ends the walk back.
    std::vector<size_t> from(count, count);
    using Entry = std::pair<float, size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto heuristic = [&](int i, int j) {
        const float dx = static_cast<float>(std::abs(i - gi)), dy = static_cast<float>(std::abs(j - gj));
        // Diagonal steps cover the shorter distance and straight ones the rest: 5 by 2 cells costs
        // 5 + 0.414 × 2 ≈ 5.83. This never exceeds the real cost, so the route is final when the
        // goal is popped.
        return std::max(dx, dy) + (std::sqrt(2.0f) - 1.0f) * std::min(dx, dy);
    };
    const size_t start = grid.Index(si, sj), goal = grid.Index(gi, gj);
    cost[start] = 0.0f;
    open.emplace(heuristic(si, sj), start);
    while (!open.empty()) {
        const auto [estimate, at] = open.top();
        open.pop();
        if (at == goal) break;
        const int i = static_cast<int>(at % static_cast<size_t>(grid.Width()));
        const int j = static_cast<int>(at / static_cast<size_t>(grid.Width()));
        // Subtracting the heuristic recovers the cost at the time of the push. The queue cannot
        // lower an entry, so outdated ones stay in it until skipped here; the tolerance absorbs
        // float rounding.
        if (estimate - heuristic(i, j) > cost[at] + 1e-3f) continue;  // a better entry was handled
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                if ((di == 0 && dj == 0) || grid.Blocked(i + di, j + dj)) continue;
                // No cutting a blocked corner diagonally.
                if (di != 0 && dj != 0 && (grid.Blocked(i + di, j) || grid.Blocked(i, j + dj))) continue;
                const size_t next = grid.Index(i + di, j + dj);
                const float step = (di != 0 && dj != 0) ? std::sqrt(2.0f) : 1.0f;
                if (cost[at] + step >= cost[next]) continue;
                cost[next] = cost[at] + step;
                from[next] = at;
                open.emplace(cost[next] + heuristic(i + di, j + dj), next);
            }
    }
    if (!std::isfinite(cost[goal])) return {};
    std::vector<size_t> route;
    for (size_t at = goal; at != count; at = from[at]) route.push_back(at);
    return route;
}

}  // namespace

std::vector<Vector2> PathPlanner::Plan(const PathRequest& request) {
    // The negated comparisons also reject NaN, before the grid divides by the cell size.
    if (!(request.cell > 0.0f) || !(request.margin >= 0.0f)) return {};
    Grid grid(request);
    int si = 0, sj = 0, gi = 0, gj = 0;
    grid.CellOf(request.start, si, sj);
    grid.CellOf(request.goal, gi, gj);
    grid.Free(si, sj);
    grid.Free(gi, gj);
    const std::vector<size_t> route = Search(grid, si, sj, gi, gj);
    if (route.empty()) return {};

    // The cells from the start on, as points, with the exact start and goal at the ends.
    // (route runs from the goal's cell, first, to the start's, last).
    std::vector<Vector2> points{request.start};
    const size_t width = static_cast<size_t>(grid.Width());
    // Skips both end cells, replaced by the exact points: with four cells, k takes 2, then 1. A
    // route of one cell adds nothing here.
    for (size_t k = route.size() - 1; k-- > 1;)
        points.push_back(grid.Centre(static_cast<int>(route[k] % width), static_cast<int>(route[k] / width)));
    points.push_back(request.goal);

    // Keep only the points the route must turn at: from each kept point, the farthest one it sees.
    std::vector<Vector2> path{points.front()};
    size_t at = 0;
    while (at + 1 < points.size()) {
        // The next point is accepted without a sight test, so the loop advances even when nothing
        // farther is visible.
        size_t next = at + 1;
        for (size_t k = points.size() - 1; k > at + 1; --k)
            if (grid.Sees(points[at], points[k])) {
                next = k;
                break;
            }
        path.push_back(points[next]);
        at = next;
    }
    return path;
}

}  // namespace autoplay
