/*
 * Forces outline edges into a finished Delaunay triangulation and keeps only the rows they
 * enclose. For each outline edge it walks the table from one end to the other, queues the edges
 * crossed, swaps them away, and then swaps the new diagonals until they pass the Delaunay test
 * again. Once all edges are in, a flood fill clears the skip flags of the inside rows. The steps
 * share the row table, vertexTriangles and the visit stamps, and a swap must update the table, the
 * point lookup and the live edge lists together, or the next walk starts from stale rows.
 */
#include "destruction/geometry/ConstrainedTriangulator.h"

#include <algorithm>

#include "destruction/geometry/MathUtils.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"

using engine::Vector2;

namespace {

constexpr const char* kFinalTriangleWarning = "Failed to find final triangle, exiting early.";

}  // namespace

ConstrainedTriangulator::ConstrainedTriangulator(const std::vector<MeshVertex>& inputPoints,
                                                 std::vector<EdgeConstraint>& constraints_, engine::Vector3 normal_)
    : Triangulator(inputPoints, normal_), constraints(&constraints_) {}

std::vector<int32_t> ConstrainedTriangulator::Triangulate() {
    if (N <= 2) return {};
    AddSuperTriangle();
    NormalizeCoordinates();
    ComputeTriangulation();
    // Without outline edges the fill would have no seed and would leave every row skipped, so both
    // steps are bypassed and the whole hull survives.
    if (!constraints->empty()) {
        ApplyConstraints();
        DiscardTrianglesViolatingConstraints();
    }
    // This has to follow the outline step, which resets all the skip flags and would wipe out
    // marks made earlier.
    DiscardTrianglesWithSuperTriangleVertices();
    return CollectTriangles();
}

void ConstrainedTriangulator::ClearVisited() {
    // A table of another size gets fresh zero marks with stamp 1. Zero is never a current stamp,
    // so an untouched row always reads as unvisited.
    if (visited_.size() != static_cast<size_t>(triangleCount)) {
        visited_.assign(static_cast<size_t>(triangleCount), 0);
        visitStamp_ = 1;
        return;
    }
    // After the stamp wraps round to 0, old marks could equal a reused stamp, so they are zeroed
    // before counting restarts at 1.
    if (++visitStamp_ == 0) {
        std::fill(visited_.begin(), visited_.end(), 0u);
        visitStamp_ = 1;
    }
}

void ConstrainedTriangulator::ApplyConstraints() {
    visited_.assign(static_cast<size_t>(triangleCount), 0);
    visitStamp_ = 1;
    // The three extra entries are for the corners of the super triangle, which rows still name at
    // this stage. When several rows share a point the last one wins; any of them will do, since
    // FindStartingEdge turns around the point from there.
    vertexTriangles.assign(static_cast<size_t>(N) + 3, 0);
    for (int32_t i = 0; i < triangleCount; ++i) {
        for (int32_t column : {V1, V2, V3}) vertexTriangles[static_cast<size_t>(RowAt(i)[column])] = i;
    }

    // The swaps rewrite the bookkeeping of an outline edge only where it names a row already
    // (see UpdateEdgesAfterSwap); edges that name none keep t1 = t2 = -1 whatever is swapped, so
    // when no edge names a row the caller's list is left out of the updates.
    constraintRows_ = std::any_of(constraints->begin(), constraints->end(),
                                  [](const EdgeConstraint& e) { return e.t1 >= 0 || e.t2 >= 0; })
                          ? constraints
                          : nullptr;
    int32_t outOfRange = 0;
    for (size_t i = 0; i < constraints->size(); ++i) {
        // A copy: the swaps below rewrite the bookkeeping of the listed constraints.
        const EdgeConstraint c = (*constraints)[i];
        // Welding can map both ends of a short edge to one point, which leaves nothing to enforce.
        if (c.v1 == c.v2) continue;
        // The limit is N, not N + 3: an outline edge may not end at a corner of the super
        // triangle.
        if (c.v1 < 0 || c.v1 >= N || c.v2 < 0 || c.v2 >= N) {
            ++outOfRange;
            continue;
        }
        // The crossings are searched anew for each outline edge because the swaps made for the
        // previous one have changed the rows.
        EdgeQueue intersectingEdges = FindIntersectingEdges(c, vertexTriangles);
        RemoveIntersectingEdges(c, intersectingEdges);
    }
    if (outOfRange > 0) {
        engine::Log::Warning(engine::Format(
            "ConstrainedTriangulator: {0} outline edge(s) name points outside the {1} input points; not enforced",
            outOfRange, N));
    }
}

// Turns around c.v1 from row to row until it finds the one whose far edge the outline edge
// crosses, and returns that edge with its row, neighbour and slot. False means that there is
// nothing to swap: the edge is already present, or the rows around the point ran out without a
// crossing.
bool ConstrainedTriangulator::FindStartingEdge(const std::vector<int32_t>& vertexTriangleRows, const EdgeConstraint& c,
                                               EdgeConstraint& startingEdge) {
    startingEdge = EdgeConstraint(-1, -1);
    const int32_t v = c.v1;
    int32_t t = vertexTriangleRows[static_cast<size_t>(v)];
    ClearVisited();
    for (;;) {
        MarkVisited(t);
        if (TriangleContainsConstraint(t, c)) return false;  // already an edge
        const Row& row = RowAt(t);
        // A segment test against an edge that shares an end point with the outline edge fails,
        // so in a row with corner v only the edge facing v can be crossed.
        int32_t e = row[V1] == v ? E23 : (row[V2] == v ? E31 : (row[V3] == v ? E12 : 0));
        const bool crossed = e != 0 ? MathUtils::LinesIntersect(Coords(c.v1), Coords(c.v2),
                                                                Coords(row[static_cast<size_t>(edgeVertex1[e])]),
                                                                Coords(row[static_cast<size_t>(edgeVertex2[e])]))
                                    : EdgeConstraintIntersectsTriangle(t, c, e);
        if (crossed) {
            startingEdge = EdgeConstraint(row[static_cast<size_t>(edgeVertex1[e])],
                                          row[static_cast<size_t>(edgeVertex2[e])], t, row[static_cast<size_t>(e)], e);
            return true;
        }
        int32_t next = OUT_OF_BOUNDS;
        // Only neighbours that also contain v are taken, which keeps the walk turning around that
        // point, and the visit marks stop it from going back or circling forever.
        for (int32_t column : {E12, E23, E31}) {
            const int32_t u = row[static_cast<size_t>(column)];
            if (u != OUT_OF_BOUNDS && !IsVisited(u) && TriangleContainsVertex(u, v)) {
                next = u;
                break;
            }
        }
        if (next == OUT_OF_BOUNDS) return false;
        t = next;
    }
}

bool ConstrainedTriangulator::TriangleContainsConstraint(int32_t t, const EdgeConstraint& c) const {
    return TriangleContainsVertex(t, c.v1) && TriangleContainsVertex(t, c.v2);
}

// Tests the slots in the order E12, E23, E31 and reports the first one crossed, so a segment
// passing through two edges yields the earlier slot. The index is -1 when none is crossed.
bool ConstrainedTriangulator::EdgeConstraintIntersectsTriangle(int32_t t, const EdgeConstraint& c,
                                                               int32_t& intersectingEdgeIndex) const {
    const Vector2 p1 = Coords(c.v1), p2 = Coords(c.v2);
    const Row& row = RowAt(t);
    const Vector2 a = Coords(row[V1]), b = Coords(row[V2]), cc = Coords(row[V3]);
    if (MathUtils::LinesIntersect(p1, p2, a, b)) {
        intersectingEdgeIndex = E12;
    } else if (MathUtils::LinesIntersect(p1, p2, b, cc)) {
        intersectingEdgeIndex = E23;
    } else if (MathUtils::LinesIntersect(p1, p2, cc, a)) {
        intersectingEdgeIndex = E31;
    } else {
        intersectingEdgeIndex = -1;
        return false;
    }
    return true;
}

// Collects the edges crossed by the outline edge in order from c.v1 to c.v2, stepping each time
// through the last crossed edge into the row behind it. The list is empty if FindStartingEdge
// finds nothing, and RemoveIntersectingEdges then does no work. If the walk breaks off, the edges
// found so far are still returned and processed.
ConstrainedTriangulator::EdgeQueue ConstrainedTriangulator::FindIntersectingEdges(
    const EdgeConstraint& c, const std::vector<int32_t>& vertexTriangleRows) {
    EdgeQueue intersectingEdges;
    EdgeConstraint edge;
    if (!FindStartingEdge(vertexTriangleRows, c, edge)) return intersectingEdges;
    intersectingEdges.Push(edge);

    const Vector2 p1 = Coords(c.v1), p2 = Coords(c.v2);
    for (;;) {
        const int32_t prev = edge.t1;
        const int32_t t = RowAt(prev)[static_cast<size_t>(edge.t1Edge)];
        // Leaving the table or crossing more edges than there are rows means the walk went
        // astray on degenerate input.
        if (t == OUT_OF_BOUNDS || intersectingEdges.Size() > static_cast<size_t>(triangleCount)) {
            engine::Log::Warning(kFinalTriangleWarning);
            return intersectingEdges;
        }
        if (TriangleContainsVertex(t, c.v2)) return intersectingEdges;

        const Row& row = RowAt(t);
        const Vector2 a = Coords(row[V1]), b = Coords(row[V2]), cc = Coords(row[V3]);
        // The edge through which the walk entered is crossed as well, so the neighbour it came
        // from is excluded; otherwise the walk would step straight back.
        if (row[E12] != prev && MathUtils::LinesIntersect(p1, p2, a, b)) {
            edge = EdgeConstraint(row[V1], row[V2], t, row[E12], E12);
        } else if (row[E23] != prev && MathUtils::LinesIntersect(p1, p2, b, cc)) {
            edge = EdgeConstraint(row[V2], row[V3], t, row[E23], E23);
        } else if (row[E31] != prev && MathUtils::LinesIntersect(p1, p2, cc, a)) {
            edge = EdgeConstraint(row[V3], row[V1], t, row[E31], E31);
        } else {
            engine::Log::Warning(kFinalTriangleWarning);
            return intersectingEdges;
        }
        intersectingEdges.Push(edge);
    }
}

// Swaps the queued edges until none crosses the outline edge. A swapped diagonal that still
// crosses it goes back into the queue, and one that does not moves to newEdges for the Delaunay
// pass. The popped entry is a copy outside both lists, so the swap cannot update it, and its
// replacement is built from the quad afterwards.
void ConstrainedTriangulator::RemoveIntersectingEdges(const EdgeConstraint& c, EdgeQueue& intersectingEdges) {
    std::vector<EdgeConstraint> newEdges;
    int32_t k = 0;
    const Vector2 c1 = Coords(c.v1), c2 = Coords(c.v2);
    bool stalled = false;
    while (!intersectingEdges.Empty()) {
        const EdgeConstraint edge = intersectingEdges.Pop();
        Quad quad;
        if (FindQuadFromSharedEdge(edge.t1, edge.t1Edge, quad)) {
            // The old and the new diagonal cross only in a strictly convex quad. In any other quad
            // the swap would produce overlapping or flat triangles.
            if (!MathUtils::LinesIntersect(Coords(quad.q4), Coords(quad.q3), Coords(quad.q1), Coords(quad.q2))) {
                // Not strictly convex: the swap has to wait for its neighbours.
                intersectingEdges.Push(edge);
            } else {
                SwapQuadDiagonal(quad, &intersectingEdges, &newEdges, constraintRows_);
                // After the swap row t1 is (q4, q1, q3), so its slot E31 runs from q3 to q4 and
                // borders t2, which is what this entry records.
                const EdgeConstraint ne(quad.q3, quad.q4, quad.t1, quad.t2, E31);
                if (MathUtils::LinesIntersect(c1, c2, Coords(quad.q3), Coords(quad.q4))) {
                    intersectingEdges.Push(ne);
                } else {
                    newEdges.push_back(ne);
                    // Only a diagonal clear of the outline edge counts as progress. Because every
                    // swap that merely changes the crossing leaves k running, edges that keep
                    // crossing cannot loop forever.
                    k = 0;
                }
            }
        }
        if (intersectingEdges.Empty()) break;
        ++k;
        // With three edges that are all put back, k reaches 4 on the fourth pop and exceeds the
        // queue size of 3, so the loop gives up there.
        if (k > static_cast<int32_t>(intersectingEdges.Size())) {
            stalled = true;  // a whole pass over the queue without progress
            break;
        }
    }
    if (stalled) {
        engine::Log::Warning(
            engine::Format("ConstrainedTriangulator: outline edge V{0}->V{1} could not be enforced", c.v1, c.v2));
    }
    // This also runs after a stall, since the diagonals already swapped still need the Delaunay
    // test.
    if (!newEdges.empty()) RestoreConstrainedDelauneyTriangulation(c, newEdges);
}

// Describes the two rows on either side of an edge as a quad. q1 and q2 end the shared edge, q4 is
// the remaining corner of t1 and q3 that of t2. For t1 = (q4, q1, q2) and t2 = (q3, q2, q1), both
// sharing slot E23, t1L lies across q4-q1, t1R across q2-q4, t2L across q1-q3 and t2R across
// q3-q2. SwapQuadDiagonal relies on exactly this layout.
bool ConstrainedTriangulator::FindQuadFromSharedEdge(int32_t t1, int32_t t1SharedEdge, Quad& quad) const {
    quad = Quad{};
    // Bookkeeping that names no row or no edge slot describes no quad.
    if (t1 < 0 || t1 >= triangleCount || t1SharedEdge < E12 || t1SharedEdge > E31) return false;
    const Row& r1 = RowAt(t1);
    const int32_t t2 = r1[static_cast<size_t>(t1SharedEdge)];
    int32_t e2 = 0;
    if (!FindSharedEdge(t2, t1, e2)) return false;
    const Row& r2 = RowAt(t2);
    quad.q1 = r2[static_cast<size_t>(edgeVertex2[e2])];
    quad.q2 = r2[static_cast<size_t>(edgeVertex1[e2])];
    quad.q3 = r2[static_cast<size_t>(oppositePoint[e2])];
    quad.q4 = r1[static_cast<size_t>(oppositePoint[t1SharedEdge])];
    quad.t1 = t1;
    quad.t2 = t2;
    quad.t1L = r1[static_cast<size_t>(previousEdge[t1SharedEdge])];
    quad.t1R = r1[static_cast<size_t>(nextEdge[t1SharedEdge])];
    quad.t2L = r2[static_cast<size_t>(nextEdge[e2])];
    quad.t2R = r2[static_cast<size_t>(previousEdge[e2])];
    return true;
}

template <class List1, class List2, class List3>
void ConstrainedTriangulator::SwapQuadDiagonal(const Quad& quad, List1* edges1, List2* edges2, List3* edges3) {
    RowAt(quad.t1) = Row{quad.q4, quad.q1, quad.q3, quad.t1L, quad.t2L, quad.t2};
    RowAt(quad.t2) = Row{quad.q4, quad.q3, quad.q2, quad.t1, quad.t2R, quad.t1R};
    // Only these two outer neighbours change partner: q1-q3 now belongs to t1 and q2-q4 to t2. The
    // rows behind t1L and t2R keep the partner they had.
    UpdateAdjacency(quad.t2L, quad.t2, quad.t1);
    UpdateAdjacency(quad.t1R, quad.t1, quad.t2);
    UpdateEdgesAfterSwap(edges1, quad.t1, quad.t2, quad.t1L, quad.t1R, quad.t2L, quad.t2R);
    UpdateEdgesAfterSwap(edges2, quad.t1, quad.t2, quad.t1L, quad.t1R, quad.t2L, quad.t2R);
    UpdateEdgesAfterSwap(edges3, quad.t1, quad.t2, quad.t1L, quad.t1R, quad.t2L, quad.t2R);
    // q1 has left t2 and q2 has left t1, so their lookups must name the row that still holds them.
    // q3 and q4 are corners of both new rows, so their entries stay valid.
    vertexTriangles[static_cast<size_t>(quad.q1)] = quad.t1;
    vertexTriangles[static_cast<size_t>(quad.q2)] = quad.t2;
}

template <class List>
void ConstrainedTriangulator::UpdateEdgesAfterSwap(List* edges, int32_t t1, int32_t t2, int32_t t1L, int32_t t1R,
                                                   int32_t t2L, int32_t t2R) {
    if (edges == nullptr) return;
    // Entries are recognised by their pair of rows and receive the row and slot the edge has after
    // the swap; for example q2-q4, seen from t1, moves to slot E31 of t2. The branches exclude
    // each other so that a rewritten entry is not matched a second time. The swapped diagonal
    // itself, the pair t1 and t2, is left for the caller to replace.
    for (EdgeConstraint& e : *edges) {
        if (e.t1 == t1 && e.t2 == t1R) {
            e.t1 = t2;
            e.t1Edge = E31;
        } else if (e.t1 == t1 && e.t2 == t1L) {
            e.t1Edge = E12;
        } else if (e.t1 == t1R && e.t2 == t1) {
            e.t2 = t2;
        } else if (e.t1 == t1L && e.t2 == t1) {
            // unchanged
        } else if (e.t1 == t2 && e.t2 == t2R) {
            e.t1Edge = E23;
        } else if (e.t1 == t2 && e.t2 == t2L) {
            e.t1 = t1;
            e.t2 = t2L;
            e.t1Edge = E23;
        } else if (e.t1 == t2R && e.t2 == t2) {
            // unchanged
        } else if (e.t1 == t2L && e.t2 == t2) {
            e.t2 = t1;
        }
    }
}

void ConstrainedTriangulator::RestoreConstrainedDelauneyTriangulation(const EdgeConstraint& c,
                                                                      std::vector<EdgeConstraint>& newEdges) {
    // Exact arithmetic ends after finitely many passes; in floats nearly cocircular points can
    // make a diagonal flip back and forth, so the passes are bounded.
    const size_t count = newEdges.size();
    // Three new edges allow 44 passes, for instance; normally a pass without a swap ends the loop
    // sooner.
    const size_t maxPasses = 4 * count + 32;
    bool swapped = true;
    for (size_t pass = 0; swapped; ++pass) {
        if (pass == maxPasses) {
            engine::Log::Warning(engine::Format(
                "ConstrainedTriangulator: stopped restoring the Delaunay property around V{0}->V{1} after {2} passes",
                c.v1, c.v2, static_cast<int64_t>(maxPasses)));
            return;
        }
        swapped = false;
        for (size_t i = 0; i < count; ++i) {
            const EdgeConstraint e = newEdges[i];
            // The outline edge itself is among the new diagonals once it has been forced in.
            // Swapping it would undo the work, and the comparison ignores direction because the
            // diagonal may run either way.
            if (e == c) continue;
            Quad quad;
            if (!FindQuadFromSharedEdge(e.t1, e.t1Edge, quad)) continue;
            if (SwapTest(Coords(quad.q1), Coords(quad.q2), Coords(quad.q3), Coords(quad.q4))) {
                // The third list is unused here; the cast gives the null pointer a type from which
                // the template can deduce its argument.
                SwapQuadDiagonal(quad, &newEdges, constraintRows_, static_cast<std::vector<EdgeConstraint>*>(nullptr));
                // The swap left this entry describing the old diagonal, so it is overwritten to
                // let later passes find the new one.
                newEdges[i] = EdgeConstraint(quad.q3, quad.q4, quad.t1, quad.t2, E31);
                swapped = true;
            }
        }
    }
}

void ConstrainedTriangulator::DiscardTrianglesViolatingConstraints() {
    // All rows start out discarded, and the fill below clears the flag of those it reaches.
    std::fill(skipTriangle.begin(), skipTriangle.end(), 1);

    // Directed outline edges by start vertex (rows name points 0 .. N + 2 only, so edges
    // naming other points can never match and are left out).
    const int32_t pointCount = N + 3;
    std::vector<int32_t> firstOut(static_cast<size_t>(pointCount) + 1, 0);
    for (const EdgeConstraint& c : *constraints) {
        if (c.v1 >= 0 && c.v1 < pointCount && c.v2 >= 0 && c.v2 < pointCount) ++firstOut[static_cast<size_t>(c.v1) + 1];
    }
    // Running totals turn the counts into ranges: with edges 0->1, 1->2 and 1->4 the list begins
    // 0, 1, 3, so the ends for point 1 occupy entries 1 and 2.
    for (size_t v = 1; v < firstOut.size(); ++v) firstOut[v] += firstOut[v - 1];
    std::vector<int32_t> ends(static_cast<size_t>(firstOut.back()));
    {
        // Writing positions advance in a copy, because firstOut is still needed as the range
        // table.
        std::vector<int32_t> fill(firstOut.begin(), firstOut.end() - 1);
        for (const EdgeConstraint& c : *constraints) {
            if (c.v1 >= 0 && c.v1 < pointCount && c.v2 >= 0 && c.v2 < pointCount)
                ends[static_cast<size_t>(fill[static_cast<size_t>(c.v1)]++)] = c.v2;
        }
    }
    // Most points start one outline edge or none: their end (or -1) is read in one load, and
    // only points starting several (-2) search their list.
    std::vector<int32_t> onlyEnd(static_cast<size_t>(pointCount));
    for (size_t v = 0; v < onlyEnd.size(); ++v) {
        const int32_t count = firstOut[v + 1] - firstOut[v];
        onlyEnd[v] = count == 0 ? -1 : (count == 1 ? ends[static_cast<size_t>(firstOut[v])] : -2);
    }
    // The test is directed: for an outline edge 5->6 it accepts (5, 6) but not (6, 5), which is
    // how the row on the inner side is told from its neighbour. A stored -1 matches nothing, as
    // row corners are never negative.
    auto isOutline = [&firstOut, &ends, &onlyEnd](int32_t a, int32_t b) {
        const int32_t only = onlyEnd[static_cast<size_t>(a)];
        if (only != -2) return only == b;
        for (int32_t i = firstOut[static_cast<size_t>(a)]; i < firstOut[static_cast<size_t>(a) + 1]; ++i)
            if (ends[static_cast<size_t>(i)] == b) return true;
        return false;
    };

    ClearVisited();
    std::vector<int32_t> queue;
    for (int32_t i = 0; i < triangleCount; ++i) {
        if (IsVisited(i)) continue;
        const Row& seed = RowAt(i);
        const bool b12 = isOutline(seed[V1], seed[V2]);
        const bool b23 = isOutline(seed[V2], seed[V3]);
        const bool b31 = isOutline(seed[V3], seed[V1]);
        // A row without an outline edge in its own winding cannot tell which side it is on, so it
        // is kept only if a fill reaches it.
        if (!b12 && !b23 && !b31) continue;

        skipTriangle[static_cast<size_t>(i)] = 0;
        queue.clear();
        // The fill spreads only through edges that are not outline edges; a row bounded by three
        // of them is kept alone.
        if (!b12) queue.push_back(seed[E12]);
        if (!b23) queue.push_back(seed[E23]);
        if (!b31) queue.push_back(seed[E31]);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int32_t u = queue[head];
            // A row can be queued from several neighbours before its turn comes, so the mark is
            // checked when it is taken out.
            if (u == OUT_OF_BOUNDS || IsVisited(u)) continue;
            skipTriangle[static_cast<size_t>(u)] = 0;
            MarkVisited(u);
            const Row& row = RowAt(u);
            if (!isOutline(row[V1], row[V2])) queue.push_back(row[E12]);
            if (!isOutline(row[V2], row[V3])) queue.push_back(row[E23]);
            if (!isOutline(row[V3], row[V1])) queue.push_back(row[E31]);
        }
    }
}
