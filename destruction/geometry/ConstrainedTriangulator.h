#pragma once
// Constrained Delaunay triangulation of a cut face: the Delaunay
// triangulation of the base class, then every outline edge is forced into it by diagonal
// swaps, the Delaunay property is restored around the forced edges, and only the rows inside
// the outline are kept: a flood fill seeded by rows that have an outline edge in their own
// winding, which never crosses an outline edge.
//
// Outline edges are directed: the inside of the face is the side whose clockwise rows run
// along the edge in its direction (the plane slicer emits them that way). Holes come out as
// inner outlines of the opposite winding; separate outlines each seed their own fill.
//
// An outline edge that cannot be forced in (degenerate, nearly collinear runs of points) is
// reported in the log and left out; the fill can then leak across the gap it leaves.

#include <cstdint>
#include <vector>

#include "destruction/geometry/EdgeConstraint.h"
#include "destruction/geometry/MeshVertex.h"
#include "destruction/geometry/Quad.h"
#include "destruction/geometry/Triangulator.h"

class ConstrainedTriangulator : public Triangulator {
public:
    /// `constraints` are the directed outline edges as point indices; the list is shared with
    /// the caller, who sees the triangle bookkeeping (t1, t2, t1Edge) the swaps leave in it. It
    /// must outlive the triangulator.
    ConstrainedTriangulator(const std::vector<MeshVertex>& inputPoints, std::vector<EdgeConstraint>& constraints,
                            engine::Vector3 normal);

    /// Point-index triples of the rows inside the outline, in row order. With no constraints
    /// this is the plain Delaunay result (the convex hull filled). Call once.
    std::vector<int32_t> Triangulate() override;

    /// Entries 3, 4, 5 (for E12, E23, E31) give, per edge slot: the column of its start vertex,
    /// of its end vertex and of the vertex opposite it, and the slots after and before it.
    static constexpr int32_t edgeVertex1[6] = {0, 0, 0, V1, V2, V3};
    static constexpr int32_t edgeVertex2[6] = {0, 0, 0, V2, V3, V1};
    static constexpr int32_t oppositePoint[6] = {0, 0, 0, V3, V1, V2};
    static constexpr int32_t nextEdge[6] = {0, 0, 0, E23, E31, E12};
    static constexpr int32_t previousEdge[6] = {0, 0, 0, E31, E12, E23};

    std::vector<EdgeConstraint>* constraints;  ///< the caller's outline edges
    std::vector<int32_t> vertexTriangles;      ///< per point, one row containing it

protected:
    /// First-in-first-out queue of edges that the swaps can update in place. Popped entries stay
    /// in the buffer until it is dropped; the queues live for one constraint and stay short.
    class EdgeQueue {
    public:
        bool Empty() const { return head_ == items_.size(); }
        size_t Size() const { return items_.size() - head_; }
        void Push(const EdgeConstraint& e) { items_.push_back(e); }
        EdgeConstraint Pop() { return items_[head_++]; }
        // begin/end serve range-for over the queued entries.
        EdgeConstraint* begin() { return items_.data() + head_; }
        EdgeConstraint* end() { return items_.data() + items_.size(); }

    private:
        std::vector<EdgeConstraint> items_;
        size_t head_ = 0;
    };

    void ApplyConstraints();
    EdgeQueue FindIntersectingEdges(const EdgeConstraint& c, const std::vector<int32_t>& vertexTriangleRows);
    bool FindStartingEdge(const std::vector<int32_t>& vertexTriangleRows, const EdgeConstraint& c,
                          EdgeConstraint& startingEdge);
    bool TriangleContainsConstraint(int32_t t, const EdgeConstraint& c) const;
    bool EdgeConstraintIntersectsTriangle(int32_t t, const EdgeConstraint& c, int32_t& intersectingEdgeIndex) const;
    void RemoveIntersectingEdges(const EdgeConstraint& c, EdgeQueue& intersectingEdges);
    bool FindQuadFromSharedEdge(int32_t t1, int32_t t1SharedEdge, Quad& quad) const;
    /// Replaces the diagonal q1-q2 by q3-q4 and fixes the bookkeeping of the listed edges
    /// (a null list is skipped).
    template <class List1, class List2, class List3>
    void SwapQuadDiagonal(const Quad& quad, List1* edges1, List2* edges2, List3* edges3);
    template <class List>
    static void UpdateEdgesAfterSwap(List* edges, int32_t t1, int32_t t2, int32_t t1L, int32_t t1R, int32_t t2L,
                                     int32_t t2R);
    void RestoreConstrainedDelauneyTriangulation(const EdgeConstraint& c, std::vector<EdgeConstraint>& newEdges);
    void DiscardTrianglesViolatingConstraints();

private:
    // Scratch marks, one per row. A mark is set when it equals the current stamp, so clearing
    // them all is a stamp increment instead of a pass over the table.
    void ClearVisited();
    bool IsVisited(int32_t t) const { return visited_[static_cast<size_t>(t)] == visitStamp_; }
    void MarkVisited(int32_t t) { visited_[static_cast<size_t>(t)] = visitStamp_; }

    std::vector<EdgeConstraint>* constraintRows_ = nullptr;  ///< constraints when an edge names a row, else null
    std::vector<uint32_t> visited_;
    uint32_t visitStamp_ = 0;
};
