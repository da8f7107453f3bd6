/*
 * Collects the geometry of one fragment and turns it into an engine mesh. Vertices and triangles
 * are added either directly or through IndexMap, which translates source mesh indices into this
 * fragment's own. Cut-face points are kept a second time in CutVertices, where welding merges
 * coincident ones and renumbers the outline edges in Constraints. ToMesh finally joins both vertex
 * lists and both triangle lists, so the order of the lists fixes what an index means.
 */
#include "destruction/geometry/FragmentData.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "destruction/geometry/MathUtils.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/math/Mathf.h"

using engine::Vector2;
using engine::Vector3;

namespace {

size_t ListIndex(SlicedMeshSubmesh subMesh) { return static_cast<size_t>(subMesh); }

std::vector<int32_t> ToIndexList(const std::vector<uint32_t>& indices) {
    std::vector<int32_t> out(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) out[i] = static_cast<int32_t>(indices[i]);
    return out;
}

}  // namespace

// Negative counts are treated as zero, since the cast would otherwise request a huge size. The
// second count is reserved as a number of index entries. IndexMap gets its fixed size here, so
// vertexCount must cover every source index that will later be mapped.
FragmentData::FragmentData(int32_t vertexCount, int32_t triangleCount) {
    const size_t vertices = static_cast<size_t>(std::max(vertexCount, 0));
    const size_t indices = static_cast<size_t>(std::max(triangleCount, 0));
    Vertices.reserve(vertices);
    CutVertices.reserve(vertices / 10);
    Triangles[0].reserve(indices);
    Triangles[1].reserve(indices / 10);
    IndexMap.assign(vertices, 0);
}

FragmentData::FragmentData(const engine::MeshData& mesh, std::string_view meshName) {
    const std::vector<Vector3>& positions = mesh.Vertices();
    const std::vector<Vector3>& normals = mesh.Normals();
    const std::vector<Vector2>& uv = mesh.UV();
    const size_t count = positions.size();
    if (normals.size() < count || uv.size() < count) {
        engine::Log::Warning(
            engine::Format("FragmentData: mesh \"{0}\" has {1} vertices but {2} normals and {3} texture coordinates; "
                           "the missing ones are zero",
                           meshName, static_cast<int64_t>(count), static_cast<int64_t>(normals.size()),
                           static_cast<int64_t>(uv.size())));
    }
    Vertices.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Vertices.emplace_back(positions[i], i < normals.size() ? normals[i] : Vector3::Zero,
                              i < uv.size() ? uv[i] : Vector2::Zero);
    }
    CutVertices.reserve(count / 10);
    // Entries start at 0, which is also a valid vertex number. A source vertex therefore has to go
    // through AddMappedVertex before a mapped triangle uses it, or the triangle silently refers to
    // vertex 0.
    IndexMap.assign(count, 0);
    Triangles[0] = ToIndexList(mesh.GetIndices(0));
    if (mesh.SubMeshCount() > 1) {
        Triangles[1] = ToIndexList(mesh.GetIndices(1));
    } else {
        Triangles[1].reserve(static_cast<size_t>(mesh.IndexCount()) / 10);
    }
    CalculateBounds();
}

// The point is stored twice so that welding the cut face leaves the copy used by the outer
// surface, with its own place in Vertices, untouched.
void FragmentData::AddCutFaceVertex(Vector3 position, Vector3 normal, Vector2 uv) {
    const MeshVertex vertex(position, normal, uv);
    Vertices.push_back(vertex);
    CutVertices.push_back(vertex);
}

void FragmentData::AddMappedVertex(const MeshVertex& vertex, int32_t sourceIndex) {
    Vertices.push_back(vertex);
    // The unsigned cast lets one comparison reject negative indices as well: -1 becomes
    // 4294967295. The vertex has already been stored by then; only its mapping is omitted.
    if (static_cast<uint32_t>(sourceIndex) >= IndexMap.size()) {
        engine::Log::Warning(engine::Format("FragmentData: source index {0} outside the index map of {1}; not mapped",
                                            sourceIndex, static_cast<int64_t>(IndexMap.size())));
        return;
    }
    IndexMap[static_cast<size_t>(sourceIndex)] = static_cast<int32_t>(Vertices.size()) - 1;
}

void FragmentData::AddTriangle(int32_t v1, int32_t v2, int32_t v3, SlicedMeshSubmesh subMesh) {
    std::vector<int32_t>& list = Triangles[ListIndex(subMesh)];
    list.push_back(v1);
    list.push_back(v2);
    list.push_back(v3);
}

void FragmentData::AddMappedTriangle(int32_t v1, int32_t v2, int32_t v3, SlicedMeshSubmesh subMesh) {
    const size_t size = IndexMap.size();
    // One bad corner drops the whole triangle, so the list keeps its length a multiple of three.
    if (static_cast<uint32_t>(v1) >= size || static_cast<uint32_t>(v2) >= size || static_cast<uint32_t>(v3) >= size) {
        engine::Log::Warning(
            engine::Format("FragmentData: triangle ({0}, {1}, {2}) outside the index map of {3}; dropped", v1, v2, v3,
                           static_cast<int64_t>(size)));
        return;
    }
    AddTriangle(IndexMap[static_cast<size_t>(v1)], IndexMap[static_cast<size_t>(v2)], IndexMap[static_cast<size_t>(v3)],
                subMesh);
}

namespace {

// For every vertex, the index of the first earlier kept vertex closer than the weld distance,
// or a new index when there is none: the definition, scanning every kept vertex.
std::vector<int32_t> WeldByScan(const std::vector<MeshVertex>& vertices, std::vector<MeshVertex>& welded) {
    std::vector<int32_t> remap(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 p = vertices[i].position;
        size_t j = 0;
        while (j < welded.size() && !((welded[j].position - p).SqrMagnitude() < MathUtils::kCoincidentSqrDistance)) ++j;
        if (j == welded.size()) welded.push_back(vertices[i]);
        remap[i] = static_cast<int32_t>(j);
    }
    return remap;
}

// The same result through a grid of cells twice the weld distance wide: every kept vertex
// close enough to pass the distance test lies in one of the 27 cells around the vertex, and
// the smallest passing index among them is the one the scan would find first.
std::vector<int32_t> WeldByGrid(const std::vector<MeshVertex>& vertices, std::vector<MeshVertex>& welded) {
    constexpr double kCell = 2e-5;
    // A power of two lets a mask replace the modulo: 48 vertices give 96, rounded up to 128. At
    // most half the slots are ever filled, so the probing below always meets an empty one.
    const size_t bucketCount = std::bit_ceil(vertices.size() * 2);
    std::vector<int32_t> head(bucketCount, -1);
    std::vector<int32_t> next;
    next.reserve(vertices.size());
    // Rounding down, not towards zero, keeps the cells equally wide on both sides of the origin:
    // -1e-5 lies in cell -1, while 1e-5 lies in cell 0.
    auto cellOf = [](float v) { return static_cast<int64_t>(std::floor(static_cast<double>(v) / kCell)); };
    // Different cells may fall into the same bucket. That costs time but changes no result,
    // because each candidate still has to pass the distance test.
    auto bucket = [bucketCount](int64_t x, int64_t y, int64_t z) {
        const uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                           static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                           static_cast<uint64_t>(z) * 0x165667B19E3779F9ull;
        return static_cast<size_t>((h ^ (h >> 29)) & (bucketCount - 1));
    };
    // Equal positions weld alike, so the answer for a position seen before is looked up instead
    // of searched: the slicer hands in every cut point twice, once per triangle of its edge.
    std::vector<int32_t> seen(bucketCount, -1);  // index of an earlier vertex, open addressing
    auto slotOf = [bucketCount](Vector3 p) {
        const Vector3 q = p + Vector3(0.0f, 0.0f, 0.0f);  // -0 and 0 alike
        const uint64_t h = std::bit_cast<uint32_t>(q.x) * 0x9E3779B97F4A7C15ull ^
                           std::bit_cast<uint32_t>(q.y) * 0xC2B2AE3D27D4EB4Full ^
                           std::bit_cast<uint32_t>(q.z) * 0x165667B19E3779F9ull;
        return static_cast<size_t>((h ^ (h >> 31)) & (bucketCount - 1));
    };
    std::vector<int32_t> remap(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 p = vertices[i].position;
        size_t slot = slotOf(p);
        while (seen[slot] >= 0 && !(vertices[static_cast<size_t>(seen[slot])].position == p))
            slot = (slot + 1) & (bucketCount - 1);
        // The earlier vertex has its final answer by now, since vertices are handled in order.
        if (seen[slot] >= 0) {
            remap[i] = remap[static_cast<size_t>(seen[slot])];
            continue;
        }
        seen[slot] = static_cast<int32_t>(i);
        const int64_t cx = cellOf(p.x), cy = cellOf(p.y), cz = cellOf(p.z);
        int32_t found = -1;
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz)
                    for (int32_t j = head[bucket(cx + dx, cy + dy, cz + dz)]; j >= 0;
                         j = next[static_cast<size_t>(j)]) {
                        // Chains hold the newest vertex first and the cells are visited in no
                        // index order, so the search cannot stop at the first hit; it keeps the
                        // smallest index to agree with the scan.
                        if ((found < 0 || j < found) && (welded[static_cast<size_t>(j)].position - p).SqrMagnitude() <
                                                            MathUtils::kCoincidentSqrDistance) {
                            found = j;
                        }
                    }
        if (found < 0) {
            found = static_cast<int32_t>(welded.size());
            welded.push_back(vertices[i]);
            const size_t b = bucket(cx, cy, cz);
            // The entry in next is pushed together with the one in welded, so both share the same
            // index, and the new vertex becomes the head of its chain.
            next.push_back(head[b]);
            head[b] = found;
        }
        remap[i] = found;
    }
    return remap;
}

}  // namespace

void FragmentData::WeldCutFaceVertices() {
    std::vector<int32_t> remap;
    WeldCutFaceVertices(remap);
}

// Merges coincident cut points and returns in remap the new index for each old one. Only
// Constraints are renumbered, so triangles naming cut vertices must be added after this call. With
// remap 0, 1, 0, 1 the edge 2->3 becomes 0->1, while 2->0 collapses to 0->0, which
// ConstrainedTriangulator skips.
void FragmentData::WeldCutFaceVertices(std::vector<int32_t>& remap) {
    std::vector<MeshVertex> welded;
    welded.reserve(CutVertices.size());
    // The grid pays off from a few dozen points on; it needs coordinates whose cells fit in
    // 64-bit integers (finite, below about 1e13).
    bool gridable = CutVertices.size() >= 48;
    for (size_t i = 0; gridable && i < CutVertices.size(); ++i) {
        const Vector3 p = CutVertices[i].position;
        // NaN and infinity fail these comparisons too and send the whole list to the scan.
        gridable = std::fabs(p.x) < 1e13f && std::fabs(p.y) < 1e13f && std::fabs(p.z) < 1e13f;
    }
    remap = gridable ? WeldByGrid(CutVertices, welded) : WeldByScan(CutVertices, welded);

    const int32_t count = static_cast<int32_t>(remap.size());
    for (EdgeConstraint& c : Constraints) {
        // An edge naming no cut vertex keeps its numbers; the triangulator will not enforce it.
        if (c.v1 >= 0 && c.v1 < count) c.v1 = remap[static_cast<size_t>(c.v1)];
        if (c.v2 >= 0 && c.v2 < count) c.v2 = remap[static_cast<size_t>(c.v2)];
    }
    welded.shrink_to_fit();
    CutVertices = std::move(welded);
}

std::vector<int32_t> FragmentData::GetTriangles(int32_t subMeshIndex) const {
    if (subMeshIndex < 0 || subMeshIndex >= kSlicedMeshSubmeshCount) {
        engine::Log::Warning(engine::Format("FragmentData: no triangle list {0}", subMeshIndex));
        return {};
    }
    return Triangles[static_cast<size_t>(subMeshIndex)];
}

void FragmentData::CalculateBounds() {
    // The limits start inside out so that the first vertex replaces both. The tests are
    // independent for the same reason: one vertex may be the minimum and the maximum.
    Vector3 min(engine::Mathf::MaxValue, engine::Mathf::MaxValue, engine::Mathf::MaxValue);
    Vector3 max(-engine::Mathf::MaxValue, -engine::Mathf::MaxValue, -engine::Mathf::MaxValue);
    for (const MeshVertex& v : Vertices) {
        const Vector3 p = v.position;
        if (p.x < min.x) min.x = p.x;
        if (p.y < min.y) min.y = p.y;
        if (p.z < min.z) min.z = p.z;
        if (p.x > max.x) max.x = p.x;
        if (p.y > max.y) max.y = p.y;
        if (p.z > max.z) max.z = p.z;
    }
    // Centre and full size: x from -1 to 3 gives centre 1 and size 4.
    Bounds = engine::Bounds((max + min) * 0.5f, max - min);
}

std::unique_ptr<engine::MeshData> FragmentData::ToMesh() const {
    auto mesh = std::make_unique<engine::MeshData>();

    std::vector<engine::VertexPNU> stream;
    stream.reserve(static_cast<size_t>(vertexCount()));
    // CutVertices follow Vertices in the stream and triangle indices are copied unchanged, so a
    // triangle must name cut vertex k as Vertices.size() + k: with 100 vertices, cut vertex 3 is
    // index 103.
    for (const std::vector<MeshVertex>* list : {&Vertices, &CutVertices}) {
        for (const MeshVertex& v : *list) stream.push_back(engine::VertexPNU{v.position, v.normal, v.uv});
    }
    mesh->SetInterleavedVertices(stream);

    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(triangleCount()));
    for (const std::vector<int32_t>& list : Triangles) {
        for (int32_t i : list) indices.push_back(static_cast<uint32_t>(i));
    }
    mesh->SetIndexBuffer(std::move(indices));
    mesh->SetSubMeshCount(kSlicedMeshSubmeshCount);
    int32_t start = 0;
    for (int32_t i = 0; i < kSlicedMeshSubmeshCount; ++i) {
        // Each list becomes one range of the joined index buffer: 300 and 36 indices give start 0,
        // count 300 and start 300, count 36. An empty list still gets its submesh, with count 0.
        const int32_t count = static_cast<int32_t>(Triangles[static_cast<size_t>(i)].size());
        mesh->SetSubMesh(i, engine::SubMeshDescriptor{start, count});
        start += count;
    }
    mesh->RecalculateBounds();
    return mesh;
}
