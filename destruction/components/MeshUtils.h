#pragma once
// Mesh helpers of the fragmenter: splitting a mesh into its connected parts.
//
// Every mesh built here uses the interleaved layout engine::VertexPNU (position, normal,
// first texture coordinate; 32 bytes), the same layout as MeshVertex.

#include <vector>

#include "engine/mesh/MeshData.h"

struct MeshUtils {
    /// One mesh per connected part of `mesh`, in the order the parts' first vertices come in
    /// the input. Triangles connect through shared indices and through vertices that share a
    /// position (CoincidentVertices), so hard edges, seams and cut faces hold a part together.
    /// Within a part, vertices are numbered in the order a breadth-first walk from the part's
    /// lowest vertex first takes them, each submesh keeps its triangles in the order they were
    /// reached, and the part has the input's submesh count. A vertex used by no triangle and
    /// sharing no position is a part of its own (one vertex, no triangles).
    ///
    /// Triangles with an index outside the vertices, and the indices left over when a
    /// submesh's count is not a multiple of three, are dropped with a warning; missing normals
    /// and texture coordinates read as zero.
    static std::vector<engine::MeshData> FindDisconnectedMeshes(const engine::MeshData& mesh);
};
