#pragma once
// Delaunay triangulation of the points of a planar cut face by incremental insertion. The points are projected onto the
// plane, scaled into the unit square, sorted into bins and inserted one by one inside a large super triangle; each
// point is located by walking the triangle adjacency table, its triangle is split in three and diagonal swaps restore
// the Delaunay property. Triangles using a super-triangle vertex are dropped at the end.
//
// A point whose walk goes round in circles (it lies on an edge, within rounding) is put into
// the row that comes closest to holding it, so that no point is left out.
//
// The triangle table has 2N + 1 rows from the start (the super triangle plus two rows per
// inserted point); rows are never removed, only flagged in skipTriangle. Every live row is
// clockwise in the projected frame, and the projection axes make a clockwise row face along
// +normal in 3D.
//
// Single use: construct, call Triangulate once, then read points (normalised coordinates) and
// normalizationScaleFactor.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "destruction/geometry/MeshVertex.h"
#include "destruction/geometry/TriangulationPoint.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class WalkShortcut;

class Triangulator {
public:
    /// Columns of a row of the triangle table: three vertices, then the neighbours across
    /// V1->V2, V2->V3 and V3->V1.
    static constexpr int V1 = 0;
    static constexpr int V2 = 1;
    static constexpr int V3 = 2;
    static constexpr int E12 = 3;
    static constexpr int E23 = 4;
    static constexpr int E31 = 5;
    static constexpr int SUPERTRIANGLE = 0;   ///< row of the super triangle
    static constexpr int OUT_OF_BOUNDS = -1;  ///< neighbour value: no triangle across the edge

    using Row = std::array<int32_t, 6>;

    /// Projects `inputPoints` (positions only) onto the plane with `normal`. With no list or
    /// fewer than three points nothing is set up and Triangulate returns an empty list.
    Triangulator(const std::vector<MeshVertex>* inputPoints, engine::Vector3 normal);
    Triangulator(const std::vector<MeshVertex>& inputPoints, engine::Vector3 normal)
        : Triangulator(&inputPoints, normal) {}
    /// Hands the table and point buffers on to the next triangulation (see State).
    virtual ~Triangulator();

    Triangulator(const Triangulator&) = delete;
    Triangulator& operator=(const Triangulator&) = delete;

    /// Flat list of point-index triples, one per triangle, in row order. Call once.
    virtual std::vector<int32_t> Triangulate();

    /// Whether v4 lies inside the circumcircle of v1, v2, v3 (the diagonal swap test).
    static bool SwapTest(engine::Vector2 v1, engine::Vector2 v2, engine::Vector2 v3, engine::Vector2 v4);

    /// Buffers of a finished triangulation, taken over by the next one (on any thread). A
    /// buffer the size of a large table would otherwise be mapped fresh from the system, and
    /// faulted in page by page, for every face; buffers above kKeptBytes are not kept.
    struct State {
        std::vector<Row> rows;
        std::vector<TriangulationPoint> points;
        std::vector<uint8_t> skip;
        std::vector<engine::Vector2> coords;
    };
    static State state;
    static constexpr size_t kKeptBytes = size_t{8} << 20;

    // State, readable after Triangulate.
    int32_t N = 0;                           ///< number of input points
    int32_t triangleCount = 0;               ///< rows of the table, 2N + 1
    std::vector<Row> triangulation;          ///< the triangle table, zero-filled at the start
    std::vector<TriangulationPoint> points;  ///< N input points, then the three super-triangle points
    std::vector<uint8_t> skipTriangle;       ///< rows left out of the result
    engine::Vector3 normal;                  ///< plane normal as passed in
    float normalizationScaleFactor = 1.0f;   ///< the projected length that was scaled to 1

protected:
    void AddSuperTriangle();
    void NormalizeCoordinates();
    std::vector<TriangulationPoint> SortPointsIntoBins();
    bool ComputeTriangulation();
    /// Row among 0 .. last that holds p, or the one p lies least outside of (during the
    /// insertion, in insertion numbering).
    int32_t ClosestRow(engine::Vector2 p, int32_t last) const;
    /// Splits row t at point p (its insertion number) into rows t, last + 1 and last + 2 (last:
    /// index of the newest row), then restores the Delaunay property around p. Returns the
    /// number of diagonal swaps.
    int32_t InsertPointIntoTriangle(int32_t p, int32_t t, int32_t last);
    int32_t RestoreDelauneyTriangulation(int32_t p, int32_t t1, int32_t t2, int32_t t3);
    bool SwapQuadDiagonalIfNeeded(int32_t p, int32_t t1, int32_t t2, int32_t& t3, int32_t& t4);
    void DiscardTrianglesWithSuperTriangleVertices();
    bool TriangleContainsVertex(int32_t t, int32_t v) const {
        const Row& row = RowAt(t);
        return row[V1] == v || row[V2] == v || row[V3] == v;
    }
    /// In row t, replaces the neighbour tOld by tNew (nothing for t = -1).
    void UpdateAdjacency(int32_t t, int32_t tOld, int32_t tNew);
    bool FindSharedEdge(int32_t tOrigin, int32_t tAdjacent, int32_t& edgeIndex) const;
    /// The rows not flagged in skipTriangle, as point-index triples.
    std::vector<int32_t> CollectTriangles() const;

    const engine::Vector2& Coords(int32_t point) const { return points[static_cast<size_t>(point)].coords; }
    Row& RowAt(int32_t t) { return triangulation[static_cast<size_t>(t)]; }
    const Row& RowAt(int32_t t) const { return triangulation[static_cast<size_t>(t)]; }

private:
    // Coordinates by insertion number (the super-triangle points keep N .. N + 2) while
    // ComputeTriangulation runs; empty otherwise.
    std::vector<engine::Vector2> insertionCoords_;
    std::vector<std::pair<int32_t, int32_t>> swapStack_;  // reused across insertions
    WalkShortcut* shortcut_ = nullptr;                    // during ComputeTriangulation
    bool adjacencyIntact_ = true;                         // no neighbour was missing in this insertion
};
