/*
 * Splits a mesh by flood fill over its vertices. TrianglesOf first flattens the submeshes into one
 * list of valid triangles, and VertexTriangles then lists the triangles around each vertex.
 * FindDisconnectedMeshes walks from each vertex not yet reached, through those triangles and the
 * vertices at the same position, and emits one mesh per walk. The visited flags and the vertex map
 * last for the whole call, while the buffer, queue and index lists are emptied for each part.
 */
#include "destruction/components/MeshUtils.h"

#include <cstdint>

#include "destruction/components/CoincidentVertices.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"

using engine::MeshData;
using engine::Vector2;
using engine::Vector3;

namespace {

struct Triangle {
    uint32_t v[3];
    int subMesh;
};

// The triangles of every submesh, in submesh order. Each triangle knows its submesh directly,
// so empty submeshes between others cannot shift the labels.
std::vector<Triangle> TrianglesOf(const MeshData& mesh) {
    std::vector<Triangle> out;
    out.reserve(static_cast<size_t>(mesh.IndexCount() / 3));
    const auto vertexCount = static_cast<uint32_t>(mesh.VertexCount());
    const std::vector<uint32_t>& buffer = mesh.IndexBuffer();
    int dropped = 0;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const engine::SubMeshDescriptor d = mesh.GetSubMesh(s);
        // Rounds down to whole triangles: a submesh of 7 indices gives 6, and the last one counts
        // as dropped.
        const int whole = d.indexCount / 3 * 3;
        dropped += d.indexCount - whole;
        for (int i = 0; i < whole; i += 3) {
            const size_t at = static_cast<size_t>(d.indexStart + i);
            Triangle t{{buffer[at], buffer[at + 1], buffer[at + 2]}, s};
            // Later steps use these indices unchecked on the positions and the per-vertex offsets,
            // so a triangle with one bad index goes as a whole.
            if (t.v[0] >= vertexCount || t.v[1] >= vertexCount || t.v[2] >= vertexCount) {
                dropped += 3;
                continue;
            }
            out.push_back(t);
        }
    }
    if (dropped > 0)
        engine::Log::Warning(engine::Format(
            "MeshUtils: {0} indices outside the mesh's vertices or its whole triangles were dropped", dropped));
    return out;
}

// For every vertex, the triangles that use it, in triangle order (a triangle naming a vertex
// twice is listed twice).
struct VertexTriangles {
    // The triangles of vertex v stand in triangles[offsets[v]] up to, not including,
    // triangles[offsets[v + 1]]; the extra last offset is the total.
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> triangles;

    VertexTriangles(size_t vertexCount, const std::vector<Triangle>& tris) : offsets(vertexCount + 1, 0) {
        for (const Triangle& t : tris)
            for (uint32_t v : t.v) ++offsets[v + 1];
        // Running sums turn the counts into starts. Triangles (0,1,2) and (2,1,3) on four vertices
        // count as 0,1,2,2,1 and become 0,1,3,5,6, so vertex 1 owns entries 1 and 2.
        for (size_t i = 0; i < vertexCount; ++i) offsets[i + 1] += offsets[i];
        triangles.resize(offsets[vertexCount]);
        // One write position per vertex, starting at its offset; a copy, because offsets must keep
        // the starts for the readers.
        std::vector<uint32_t> fill(offsets.begin(), offsets.end() - 1);
        for (size_t t = 0; t < tris.size(); ++t)
            for (uint32_t v : tris[t].v) triangles[fill[v]++] = static_cast<uint32_t>(t);
    }
};

}  // namespace

std::vector<MeshData> MeshUtils::FindDisconnectedMeshes(const MeshData& mesh) {
    const std::vector<Vector3>& positions = mesh.Vertices();
    const std::vector<Vector3>& normals = mesh.Normals();
    const std::vector<Vector2>& uv = mesh.UV();
    const size_t vertexCount = positions.size();
    const int subMeshCount = mesh.SubMeshCount();

    const std::vector<Triangle> triangles = TrianglesOf(mesh);
    const CoincidentVertices coincident = CoincidentVertices::FindByHash(positions);
    const VertexTriangles byVertex(vertexCount, triangles);

    std::vector<uint8_t> vertexVisited(vertexCount, 0);
    std::vector<uint8_t> triangleVisited(triangles.size(), 0);
    // Each vertex belongs to exactly one part, so one map serves every part.
    std::vector<int32_t> vertexMap(vertexCount, -1);
    std::vector<engine::VertexPNU> buffer;
    std::vector<std::vector<uint32_t>> partIndices(static_cast<size_t>(subMeshCount));
    std::vector<uint32_t> queue;

    std::vector<MeshData> parts;
    // Ascending starts make the parts come out in the order of their lowest vertices; a mesh
    // without vertices gives an empty result.
    for (size_t start = 0; start < vertexCount; ++start) {
        if (vertexVisited[start]) continue;
        for (auto& list : partIndices) list.clear();
        buffer.clear();
        queue.clear();
        queue.push_back(static_cast<uint32_t>(start));
        size_t indexTotal = 0;

        // The queue grows during the walk, so it is read by position and k is copied out before
        // anything is pushed. A vertex may be queued several times; the visited check lets only
        // its first turn count.
        for (size_t head = 0; head < queue.size(); ++head) {
            const uint32_t k = queue[head];
            if (vertexVisited[k]) continue;
            vertexVisited[k] = 1;
            vertexMap[k] = static_cast<int32_t>(buffer.size());
            buffer.push_back(engine::VertexPNU{positions[k], k < normals.size() ? normals[k] : Vector3::Zero,
                                               k < uv.size() ? uv[k] : Vector2::Zero});
            for (uint32_t i = byVertex.offsets[k]; i < byVertex.offsets[k + 1]; ++i) {
                const uint32_t t = byVertex.triangles[i];
                if (triangleVisited[t]) continue;
                triangleVisited[t] = 1;
                const Triangle& tri = triangles[t];
                // The indices kept here are still the input's, since w may not have its new number
                // until its own turn in the queue. Each corner also queues the vertices at its
                // position, which carries the walk across seams where no index is shared.
                for (uint32_t w : tri.v) {
                    partIndices[static_cast<size_t>(tri.subMesh)].push_back(w);
                    ++indexTotal;
                    queue.push_back(w);
                    for (int32_t c : coincident.Of(static_cast<int32_t>(w))) queue.push_back(static_cast<uint32_t>(c));
                }
            }
            // A vertex of no triangle still pulls in the vertices at its position.
            if (byVertex.offsets[k] == byVertex.offsets[k + 1])
                for (int32_t c : coincident.Of(static_cast<int32_t>(k))) queue.push_back(static_cast<uint32_t>(c));
        }

        MeshData& part = parts.emplace_back();
        part.SetInterleavedVertices(buffer);
        std::vector<uint32_t> indices;
        indices.reserve(indexTotal);
        // The walk is over, so every vertex named here has its number in the part. Lists are
        // joined in submesh order, which the running offset below relies on.
        for (const auto& list : partIndices)
            for (uint32_t w : list) indices.push_back(static_cast<uint32_t>(vertexMap[w]));
        part.SetIndexBuffer(std::move(indices));
        part.SetSubMeshCount(subMeshCount);
        int offset = 0;
        for (int s = 0; s < subMeshCount; ++s) {
            const int count = static_cast<int>(partIndices[static_cast<size_t>(s)].size());
            // An empty submesh still gets its descriptor, so submesh numbers match the input's:
            // counts 6, 0, 3 give (0,6), (6,0), (6,3).
            part.SetSubMesh(s, engine::SubMeshDescriptor{offset, count});
            offset += count;
        }
        part.RecalculateBounds();
    }
    return parts;
}
