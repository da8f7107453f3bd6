#pragma once
// Where the triangulator's point-location walk will end, found without walking from the newest
// row, when that can be proven; used by Triangulator::ComputeTriangulation only.
//
// The walk of the insertion starts at the newest row and steps across the first edge (in the
// order V1->V2, V2->V3, V3->V1) whose single-precision side test puts the point outside; it
// stops in the first row whose three tests all pass, and when it gives up (a walk that circles,
// after as many steps as there are rows) the point goes into the first row, in row order, whose
// three tests pass. Either way the point ends in a row whose tests pass. So when exactly one row
// passes, the point goes into that row whatever path the walk takes, however its ties fall and
// whether or not it circles. This class finds a row from a nearby start (the newest row of the
// point's grid cell) and proves that it is the only one whose tests pass; when the proof does
// not go through, the caller walks from the newest row as before.
//
// The proof. Let the tests of row T pass for point p, all coordinates be finite and the input
// points lie in [0, 1]^2 (the super-triangle corners are (+-100, -100) and (0, 100)).
//
// 1. Rounding of one side test. For the edge a->b the test computes, each operation rounded to
//    single precision, e = (b.x - a.x)(p.y - a.y) - (b.y - a.y)(p.x - a.x). The computed value
//    differs from the exact one by at most g P + h, where P = |b.x - a.x||p.y - a.y| +
//    |b.y - a.y||p.x - a.x| <= |b - a||p - a|, g = (1 + 2^-24)^4 - 1 < 4.01 * 2^-24 and h =
//    2^-148 covers products that underflow. So a test that passes puts p at most
//    d(a, b) = g |p - a| + h / |b - a| outside the line of the edge.
// 2. Reach of a row. Let R be a clockwise row, p outside R and the three tests of R pass. Where
//    the nearest point of R is inside an edge, p is at most that edge's d outside it; where it
//    is a corner V with angle A between edges (whose start points are a1, a2), p lies in the
//    corner's normal cone and at most d1, d2 outside the two lines, which bounds its distance
//    from V by (d1 + d2) / sin A. For a row of three input points, with D its longest edge, L
//    its shortest and r = dist(p, R): |p - a| <= r + D, hence r <= (2 g D + 2 h / L) / (s - 2 g),
//    s the smallest sine of its corners; this is the row's reach. For a row with a
//    super-triangle corner, points of [0, 1]^2 are never in the normal cone of that corner,
//    |p - a| <= 142.9 for every corner a, so an edge to a super-triangle corner has d <= B =
//    143 g and an edge between input points d <= 1.415 g + h / L. A corner on [0, 1]^2 between
//    two super-triangle corners has a sine of at least 0.69 (the directions to them are about
//    90 or 135 degrees apart), so such a row reaches less than 3 B; a corner between an edge to
//    a super-triangle corner and one between input points reaches (B + 1.415 g + h / L) / sin A.
// 3. Rows are a triangulation. While every row is clockwise in exact arithmetic and the
//    adjacency is consistent (each insertion splits a row in three and each swap replaces two
//    rows that list each other; the checks below notice anything else), the rows form a
//    triangulated disk bounded by the super triangle with every face positively oriented; then
//    every point of the super triangle not on an edge lies in exactly one face (the number of
//    faces over a point is the winding number of the boundary around it). So if p lies inside T
//    at a distance m from T's edges, every other row is at least m from p.
// 4. Every other row fails. Rows of input points whose reach is at most a fixed rho record
//    nothing; the others record their box grown by their reach in a grid of cells. Rows with a
//    super-triangle corner record the box of each input corner whose reach exceeds 3 B, grown
//    by that reach. The shortcut takes T when T has three input corners, p lies farther than
//    rho from T's edges, p's cell holds no record, and the disk of radius 3 B around p lies in
//    T and in the neighbour across at most one of T's edges, a row of three input points too.
//    Then a row of input points other than T is at least m > rho from p, or recorded and p
//    outside its box: beyond its reach. A row with a super-triangle corner does not meet the
//    disk, so it lies more than 3 B from p: beyond its reach unless a corner of it reaches
//    farther, and then p is outside that corner's box. No row but T passes, and p goes into T.
//
// Rows are checked as they are written: after each insertion the rows around the new point
// (exactly the rows the insertion and its swaps wrote) are checked for orientation and reach;
// a row about to be rewritten loses its record first. A row that is not clockwise beyond
// rounding keeps the shortcut off until it is rewritten; an inconsistent adjacency turns it off
// for good. Degenerate input (duplicates, lattices, collinear runs) therefore falls back to the
// walk from the newest row, and general input takes the shortcut for nearly every point.
//
// It pays only where walks are long and the proof usually goes through: below 4096 points it
// is off from the start, and it turns itself off for good once it has located fewer than four
// in five of the points offered (cut outlines, whose long thin rows reach across much of the
// grid, turn it off within the first few hundred points).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

class WalkShortcut {
public:
    using Row = std::array<int32_t, 6>;
    struct Point {
        double x, y;
    };

    /// `rows` and `coords` (insertion numbering, super-triangle points at N .. N + 2) must
    /// outlive the shortcut; `pointCount` is N.
    WalkShortcut(std::vector<Row>& rows, const std::vector<engine::Vector2>& coords, int32_t pointCount);

    /// The row the walk from row `last` would insert p into, or -1 when that cannot
    /// be proven here.
    int32_t Find(engine::Vector2 p, int32_t last) { return usable_ ? Locate(p, last) : -1; }

    /// Row t is about to get other corners: drops what was recorded about it.
    void Rewriting(int32_t t) {
        if (usable_ && record_[static_cast<size_t>(t)] != Record::None) Forget(t);
    }

    /// Point `point` was inserted with `swaps` diagonal swaps (the newest row is `last`);
    /// `adjacencyIntact` is false when a neighbour the steps expected was missing.
    void Inserted(int32_t point, int32_t last, int32_t swaps, bool adjacencyIntact) {
        if (usable_) Check(point, last, swaps, adjacencyIntact);
    }

private:
    int32_t Locate(engine::Vector2 p, int32_t last);
    void Forget(int32_t t);
    void Check(int32_t point, int32_t last, int32_t swaps, bool adjacencyIntact);

    enum class Record : uint8_t { None, Cells, NotClockwise };
    /// A corner of a row around the new point p, with its offset from p.
    struct Spoke {
        int32_t corner = 0;
        Point at{0, 0};
        double dx = 0, dy = 0, length2 = 0;
    };
    Spoke MakeSpoke(Point centre, int32_t corner) const;
    /// Checks and records row t = (p, u, v) after an insertion.
    void CheckStarRow(int32_t t, const Spoke& u, const Spoke& v);
    /// Per corner of `row`, the reach beyond that corner that has to be recorded (0: none);
    /// false when the row is not clockwise beyond rounding or too degenerate to bound.
    bool CornerReach(const Row& row, double reach[3]) const;
    /// Adds `delta` to the cells of each corner's box grown by its reach.
    void Mark(const Row& row, const double reach[3], int32_t delta);
    int32_t Cell(double v) const;

    std::vector<Row>& rows_;
    const std::vector<engine::Vector2>& coords_;
    int32_t n_ = 0;
    int32_t grid_ = 1;                  ///< cells per side
    double rho_ = 0.0;                  ///< distance from T's edges p must keep
    bool usable_ = true;                ///< false for good once the adjacency was inconsistent
    int32_t attempts_ = 0;              ///< points offered so far
    int32_t found_ = 0;                 ///< of which located here
    int32_t notClockwise_ = 0;          ///< rows recorded as not clockwise
    std::vector<int32_t> cellRow_;      ///< per cell, the newest row made by a point in it (-1: none)
    std::vector<int32_t> cellRecords_;  ///< per cell, the recorded rows whose reach touches it
    int32_t coarseGrid_ = 1;            ///< coarse cells per side
    std::vector<int32_t> coarseRow_;    ///< per coarse cell, the newest row made by a point in it
    std::vector<Record> record_;        ///< per row
};
