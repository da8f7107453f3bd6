/*
 * Stores mesh arrays handed in by the caller and derives submesh ranges, bounds and normals from
 * them. The functions here that change data end in Touch, which raises the revision that caches
 * compare. Bounds and normals are not refreshed by the setters, so recalculate them after changing
 * positions or triangles. Fill the index buffer before calling SetSubMesh, because ranges are
 * clamped to the buffer's size at that moment.
 */
#include "engine/mesh/MeshData.h"

#include <algorithm>

namespace engine {

void MeshData::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    Touch();
}
void MeshData::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Touch();
}
void MeshData::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Touch();
}
void MeshData::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    Touch();
}

// Splits the records into three arrays of equal length; colors keep their previous contents and
// count.
void MeshData::SetInterleavedVertices(std::span<const VertexPNU> vertices) {
    vertices_.resize(vertices.size());
    normals_.resize(vertices.size());
    uv_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices_[i] = vertices[i].position;
        normals_[i] = vertices[i].normal;
        uv_[i] = vertices[i].uv;
    }
    Touch();
}

void MeshData::SetIndexBuffer(std::vector<uint32_t> indices) {
    indices_ = std::move(indices);
    Touch();
}

void MeshData::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(std::max(0, count)));
    Touch();
}

SubMeshDescriptor MeshData::GetSubMesh(int index) const {
    if (index < 0 || index >= SubMeshCount()) return {};
    return subMeshes_[static_cast<size_t>(index)];
}

void MeshData::SetSubMesh(int index, SubMeshDescriptor d) {
    if (index < 0) return;
    if (index >= SubMeshCount()) SetSubMeshCount(index + 1);
    int size = IndexCount();
    // The start is clamped first because the room left for the count depends on it. With 30
    // indices, {24, 12} becomes {24, 6} and {40, 3} becomes {30, 0}.
    d.indexStart = std::clamp(d.indexStart, 0, size);
    d.indexCount = std::clamp(d.indexCount, 0, size - d.indexStart);
    subMeshes_[static_cast<size_t>(index)] = d;
    Touch();
}

std::vector<uint32_t> MeshData::GetIndices(int subMesh) const {
    if (subMesh < 0 || subMesh >= SubMeshCount()) return {};
    const auto& d = subMeshes_[static_cast<size_t>(subMesh)];
    return {indices_.begin() + d.indexStart, indices_.begin() + d.indexStart + d.indexCount};
}

void MeshData::SetIndices(int subMesh, std::span<const uint32_t> indices) {
    if (subMesh < 0) return;
    if (subMesh >= SubMeshCount()) SetSubMeshCount(subMesh + 1);
    // Built beside the old buffer, since the other submeshes are still copied from it by their old
    // ranges. Replacing the first of {0, 6}, {6, 3} with three indices gives {0, 3}, {3, 3}.
    // Indices outside every submesh are dropped.
    std::vector<uint32_t> rebuilt;
    rebuilt.reserve(indices_.size() + indices.size());
    for (int i = 0; i < SubMeshCount(); ++i) {
        auto& d = subMeshes_[static_cast<size_t>(i)];
        int start = static_cast<int>(rebuilt.size());
        if (i == subMesh) {
            rebuilt.insert(rebuilt.end(), indices.begin(), indices.end());
        } else {
            rebuilt.insert(rebuilt.end(), indices_.begin() + d.indexStart, indices_.begin() + d.indexStart + d.indexCount);
        }
        d.indexStart = start;
        d.indexCount = static_cast<int>(rebuilt.size()) - start;
    }
    indices_ = std::move(rebuilt);
    Touch();
}

void MeshData::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        Touch();
        return;
    }
    // Starts from a real vertex, so the origin is not pulled into the box of a mesh lying away
    // from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
    Touch();
}

void MeshData::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    // Ignores an incomplete last triangle: 8 indices give a count of 6.
    const size_t count = indices_.size() - indices_.size() % 3;
    for (size_t i = 0; i < count; i += 3) {
        uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
        // Left unnormalized so larger triangles weigh more. Corners (0, 0, 0), (0, 1, 0), (1, 0,
        // 0) give (0, 0, -1); reversing the winding flips it.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    // Vertices that no accepted triangle uses keep a zero normal.
    for (auto& v : n) v = v.Normalized();
    normals_ = std::move(n);
    Touch();
}

void MeshData::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
    // The revision keeps rising instead of restarting, so a cache cannot mistake the emptied mesh
    // for an earlier state.
    Touch();
}

}  // namespace engine
