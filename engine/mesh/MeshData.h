#pragma once
// Plain triangle-mesh data: per-vertex attribute arrays, one 32-bit index buffer cut into
// submeshes, and local bounds. A value type without object identity, so geometry code and
// tools can build and cut meshes without a scene; engine::Mesh is the run-time asset that
// carries one.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One interleaved vertex: position, normal, first texture coordinate (32 bytes).
struct VertexPNU {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};
static_assert(sizeof(VertexPNU) == 32, "interleaved vertex must be 32 bytes");

/// A run of the index buffer drawn as a triangle list.
struct SubMeshDescriptor {
    int indexStart = 0;
    int indexCount = 0;
};

class MeshData {
public:
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& UV() const { return uv_; }
    const std::vector<Color>& Colors() const { return colors_; }
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    /// Replaces positions, normals and texture coordinates from one interleaved array.
    void SetInterleavedVertices(std::span<const VertexPNU> vertices);

    /// The whole index buffer, submeshes in order.
    const std::vector<uint32_t>& IndexBuffer() const { return indices_; }
    int IndexCount() const { return static_cast<int>(indices_.size()); }
    void SetIndexBuffer(std::vector<uint32_t> indices);

    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// Resizes the submesh table; new entries are empty.
    void SetSubMeshCount(int count);
    SubMeshDescriptor GetSubMesh(int index) const;
    /// Describes submesh `index`; the range is clamped to the index buffer.
    void SetSubMesh(int index, SubMeshDescriptor d);
    /// Copy of the indices of one submesh (empty for an unknown index).
    std::vector<uint32_t> GetIndices(int subMesh) const;
    /// Replaces the indices of one submesh, keeping the others, and re-lays the buffer.
    void SetIndices(int subMesh, std::span<const uint32_t> indices);

    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& b) { bounds_ = b; }
    /// Box around every vertex position; an empty mesh gets an empty box at the origin.
    void RecalculateBounds();
    /// Area-weighted vertex normals from the triangles.
    void RecalculateNormals();
    /// Removes every vertex, index and submesh.
    void Clear();

    /// Bumped by every change, so caches (collision shapes, GPU buffers) can tell.
    uint64_t Revision() const { return revision_; }

private:
    void Touch() { ++revision_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    std::vector<SubMeshDescriptor> subMeshes_;
    Bounds bounds_;
    uint64_t revision_ = 0;
};

}  // namespace engine
