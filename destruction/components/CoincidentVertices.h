#pragma once
// Which vertices of a mesh share a position: for every vertex, the ascending list of the other
// vertices closer to it than about 1e-5 (squared distance below the slicer's coincidence
// threshold). Hard edges, texture seams and cut-face vertices repeat positions; these links let
// a connected-part search treat such copies as one point.
//
// The definition compares every pair of vertices (j < k, j ascending, then k ascending) and
// appends k to the list of j and j to the list of k, so each list comes out ascending.
// FindByHash gives exactly the same lists in the same order through a spatial hash, in time
// proportional to the vertex count plus the size of the lists; FindByPairScan is the
// definition itself, kept as the reference for tests and benchmarks.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

class CoincidentVertices {
public:
    /// Lists through a grid hash. Exact: the same predicate as the pair scan decides every pair.
    static CoincidentVertices FindByHash(std::span<const engine::Vector3> positions);
    /// Lists by comparing every pair (quadratic); the definition.
    static CoincidentVertices FindByPairScan(std::span<const engine::Vector3> positions);

    /// Whether two positions count as the same point (the predicate both searches use).
    static bool Coincide(engine::Vector3 a, engine::Vector3 b);

    int VertexCount() const { return static_cast<int>(offsets_.size()) - 1; }
    /// The vertices sharing vertex `v`'s position, ascending, without `v` itself.
    std::span<const int32_t> Of(int32_t v) const {
        const auto i = static_cast<size_t>(v);
        return {links_.data() + offsets_[i], links_.data() + offsets_[i + 1]};
    }
    /// Number of links over all lists (twice the number of coincident pairs).
    size_t LinkCount() const { return links_.size(); }

    bool operator==(const CoincidentVertices&) const = default;

private:
    CoincidentVertices() = default;

    std::vector<uint32_t> offsets_{0};  ///< list of v is links_[offsets_[v], offsets_[v + 1])
    std::vector<int32_t> links_;
};
