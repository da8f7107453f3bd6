#pragma once
// One editable piece of a mesh, independent of the engine: the vertices of its surface, the
// vertices of its cut faces, a triangle list per SlicedMeshSubmesh, the outline edges of its
// newest cut face, the map from the vertices of the piece it was cut from, and its box.
//
// Index spaces. Triangle indices and IndexMap keys address Vertices and CutVertices as one
// combined array: i < Vertices.size() is Vertices[i], larger i is CutVertices[i -
// Vertices.size()]. ToMesh writes the two lists in that order, so the indices stay valid in the
// mesh. Constraints index CutVertices alone.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "destruction/geometry/EdgeConstraint.h"
#include "destruction/geometry/MeshVertex.h"
#include "destruction/geometry/SlicedMeshSubmesh.h"
#include "engine/math/Bounds.h"
#include "engine/mesh/MeshData.h"

class FragmentData {
public:
    /// Empty piece sized for a cut of a piece with these counts (capacity hints; the IndexMap
    /// gets `vertexCount` zero entries). Negative counts count as zero.
    FragmentData(int32_t vertexCount, int32_t triangleCount);
    /// Piece from an engine mesh: its vertices, the indices of submesh 0 as the surface and of
    /// submesh 1 (when present) as cut faces; later submeshes are not read. Vertices without a
    /// normal or texture coordinate get zero ones (with a warning naming `meshName`). Computes
    /// Bounds.
    explicit FragmentData(const engine::MeshData& mesh, std::string_view meshName = {});

    std::vector<MeshVertex> Vertices;     ///< surface vertices, then the intersection points of cuts
    std::vector<MeshVertex> CutVertices;  ///< vertices of the cut faces only
    std::array<std::vector<int32_t>, kSlicedMeshSubmeshCount> Triangles;  ///< indexed by SlicedMeshSubmesh
    std::vector<EdgeConstraint> Constraints;  ///< directed outline of the newest cut face (CutVertices indices)
    std::vector<int32_t> IndexMap;            ///< source piece's combined index -> index in Vertices
    engine::Bounds Bounds;                    ///< box around Vertices (CalculateBounds)

    /// Vertices plus cut-face vertices.
    int32_t vertexCount() const { return static_cast<int32_t>(Vertices.size() + CutVertices.size()); }
    /// Indices (not triangles) in both lists together.
    int32_t triangleCount() const { return static_cast<int32_t>(Triangles[0].size() + Triangles[1].size()); }

    /// Appends the same vertex to Vertices and CutVertices: an intersection point serves the
    /// surface triangles and the cut face.
    void AddCutFaceVertex(engine::Vector3 position, engine::Vector3 normal, engine::Vector2 uv);
    /// Appends `vertex` to Vertices and records its index under `sourceIndex` (an index outside
    /// IndexMap is not recorded, with a warning).
    void AddMappedVertex(const MeshVertex& vertex, int32_t sourceIndex);
    /// Appends a triangle of combined indices to one list.
    void AddTriangle(int32_t v1, int32_t v2, int32_t v3, SlicedMeshSubmesh subMesh);
    /// Appends a triangle given by source indices, through IndexMap (a triangle with an index
    /// outside IndexMap is dropped, with a warning).
    void AddMappedTriangle(int32_t v1, int32_t v2, int32_t v3, SlicedMeshSubmesh subMesh);
    /// Merges cut-face vertices closer than about 1e-5 (each joins the first kept vertex that
    /// close, whose normal and texture coordinate win) and renumbers Constraints. Linear in the
    /// number of cut-face vertices for ordinary coordinates.
    void WeldCutFaceVertices();
    /// The same, and `remap` gets, for each cut-face vertex before welding, the index of the
    /// welded vertex it joined.
    void WeldCutFaceVertices(std::vector<int32_t>& remap);
    /// Copy of one triangle list; empty (with a warning) for an index other than 0 or 1.
    std::vector<int32_t> GetTriangles(int32_t subMeshIndex) const;
    /// Recomputes Bounds from Vertices. With no vertices the box has centre 0 and size -infinity.
    void CalculateBounds();
    /// Engine mesh with Vertices then CutVertices, and two submeshes (surface, cut faces).
    std::unique_ptr<engine::MeshData> ToMesh() const;
};
