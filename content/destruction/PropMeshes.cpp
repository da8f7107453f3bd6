/*
 * Builds prop geometry from lists of box centres and sizes, merging the boxes into one mesh with a
 * single submesh; the barrel instead comes from a polygon pulled up to its height. The crate and
 * the fence both end in BoxesMesh, which calls Append once per box. The bounds are recalculated
 * after the last box, so they span the whole prop.
 */
#include "content/destruction/PropMeshes.h"

#include <algorithm>
#include <cmath>

#include "destruction/geometry/MeshPrimitives.h"
#include "engine/math/Mathf.h"

namespace content {

using engine::MeshData;
using engine::Vector2;
using engine::Vector3;

namespace {

// Appends `part` (one submesh) moved by `offset` to `into`'s vertices and its submesh 0.
void Append(MeshData& into, const MeshData& part, Vector3 offset) {
    std::vector<Vector3> positions = into.Vertices();
    std::vector<Vector3> normals = into.Normals();
    std::vector<Vector2> uv = into.UV();
    std::vector<uint32_t> indices = into.IndexBuffer();
    // Taken before any vertex is added, since the part's indices count from its own first vertex:
    // with 24 vertices already present, its index 3 becomes 27.
    const auto base = static_cast<uint32_t>(positions.size());
    for (size_t i = 0; i < part.Vertices().size(); ++i) {
        positions.push_back(part.Vertices()[i] + offset);
        normals.push_back(part.Normals()[i]);
        uv.push_back(part.UV()[i]);
    }
    for (uint32_t index : part.IndexBuffer()) indices.push_back(base + index);
    // Counted before the list is moved away below.
    const int count = static_cast<int>(indices.size());
    into.SetVertices(std::move(positions));
    into.SetNormals(std::move(normals));
    into.SetUV(std::move(uv));
    into.SetIndexBuffer(std::move(indices));
    into.SetSubMeshCount(1);
    into.SetSubMesh(0, engine::SubMeshDescriptor{0, count});
}

}  // namespace

// Raised by half its height so the bottom face lies on y = 0.
MeshData CrateMesh(Vector3 size) { return BoxesMesh({Vector3(0.0f, 0.5f * size.y, 0.0f)}, {size}); }

MeshData BarrelMesh(float radius, float height, int sides) {
    sides = std::max(sides, 3);
    std::vector<Vector2> outline;
    for (int i = 0; i < sides; ++i) {
        // Four sides give 0, 90, 180 and 270 degrees; the first corner is not repeated at 360.
        const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return std::move(*MeshPrimitives::Prism(outline, height));
}

MeshData BoxesMesh(const std::vector<Vector3>& centres, const std::vector<Vector3>& sizes) {
    MeshData out;
    // The shorter list decides how many boxes are made.
    for (size_t i = 0; i < centres.size() && i < sizes.size(); ++i) Append(out, *MeshPrimitives::Box(sizes[i]), centres[i]);
    out.RecalculateBounds();
    return out;
}

MeshData FenceMesh(const FenceTuning& fence) {
    std::vector<Vector3> centres, sizes;
    const int posts = std::max(fence.posts, 2);
    // At least two posts keep the divisor above zero. A 3 m fence with 4 posts has a step of 1, so
    // they stand at -1.5, -0.5, 0.5 and 1.5.
    const float step = fence.length / static_cast<float>(posts - 1);
    for (int i = 0; i < posts; ++i) {
        centres.emplace_back(-0.5f * fence.length + step * static_cast<float>(i), 0.5f * fence.height, 0.0f);
        sizes.emplace_back(fence.postWidth, fence.height, fence.postWidth);
    }
    // Rails run between the posts, just in front of them, so each is a piece of its own.
    const float railZ = -0.5f * (fence.postWidth + fence.railDepth);
    for (int r = 0; r < fence.rails; ++r) {
        // Divides the height evenly without using ground or top: two rails on a 1.1 m fence lie at
        // about 0.37 and 0.73.
        const float y = fence.height * (static_cast<float>(r + 1) / static_cast<float>(fence.rails + 1));
        centres.emplace_back(0.0f, y, railZ);
        // The end posts stick out half a width past the length on both sides, so the extra
        // postWidth makes the rails end flush with them.
        sizes.emplace_back(fence.length + fence.postWidth, fence.railHeight, fence.railDepth);
    }
    return BoxesMesh(centres, sizes);
}

}  // namespace content
