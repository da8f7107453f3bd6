#pragma once
// A directed outline edge of a cut face, between two points of the cut-face vertex list, with
// the bookkeeping the constrained triangulator keeps while it swaps diagonals: the triangle
// rows on both sides of the edge and the edge slot it takes in the first one.
//
// Lists hold these by value; a list that must see the triangulator's updates (a piece's
// Constraints) is handed to the triangulator by reference.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct EdgeConstraint {
    int32_t v1 = 0;      ///< first end point (index into the cut-face vertex list)
    int32_t v2 = 0;      ///< second end point; the edge runs v1 -> v2
    int32_t t1 = -1;     ///< a triangle row having this edge, -1 while unknown
    int32_t t2 = -1;     ///< the row on the other side, -1 while unknown or when there is none
    int32_t t1Edge = 0;  ///< edge slot of t1 (3, 4 or 5); 0 when not set

    EdgeConstraint() = default;
    /// Edge v1 -> v2 with unknown triangles.
    EdgeConstraint(int32_t v1_, int32_t v2_) : v1(v1_), v2(v2_) {}
    EdgeConstraint(int32_t v1_, int32_t v2_, int32_t triangle1, int32_t triangle2, int32_t edge1)
        : v1(v1_), v2(v2_), t1(triangle1), t2(triangle2), t1Edge(edge1) {}

    /// True when both join the same two vertices, in either direction; triangles are ignored.
    bool operator==(const EdgeConstraint& o) const { return (v1 == o.v1 && v2 == o.v2) || (v1 == o.v2 && v2 == o.v1); }

    /// The same for both directions of an edge.
    int32_t GetHashCode() const;

    /// "Edge: T{t1}->T{t2} (V{v1}->V{v2})".
    std::string ToString() const;
};

template <>
struct std::hash<EdgeConstraint> {
    size_t operator()(const EdgeConstraint& e) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(e.GetHashCode()));
    }
};
