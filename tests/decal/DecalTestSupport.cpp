/*
 * Builds flat textured quad meshes through the current engine's asset store, wraps them in scene
 * objects and reads single texels back. MakeTarget links the parts by pointer, from renderer to
 * material to texture, and TextureOf walks that same chain. An engine has to be current before a
 * target is made, because the mesh, texture and material are all created in its store.
 */
#include "tests/decal/DecalTestSupport.h"

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace decal_test {

using engine::Vector2;
using engine::Vector3;

engine::SceneObject& MakeTarget(const std::vector<Island>& islands, int textureSize) {
    auto& assets = engine::Engine::Current().Assets();
    auto& mesh = assets.Create<engine::Mesh>("Target");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    for (const Island& is : islands) {
        // Taken before the four corners are appended, so that each island indexes its own
        // vertices: the second island starts at 4.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const float x0 = is.world.x, z0 = is.world.y, x1 = x0 + is.world.width, z1 = z0 + is.world.height;
        const float u0 = is.uv.x, v0 = is.uv.y, u1 = u0 + is.uv.width, v1 = v0 + is.uv.height;
        vertices.insert(vertices.end(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
        uv.insert(uv.end(), {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
        // Wound so that cross(b - a, c - a) points up (+Y), out of the surface.
        indices.insert(indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
    std::vector<Vector3> normals(vertices.size(), Vector3::Up);
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUV(uv);
    mesh.SetIndexBuffer(indices);
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, static_cast<int>(indices.size())});
    mesh.RecalculateBounds();

    auto& texture = assets.Create<engine::Texture>(textureSize, textureSize, "Paint");
    auto& pixels = texture.MutablePixels();
    for (size_t i = 0; i < pixels.size(); i += 4)
        for (int ch = 0; ch < 4; ++ch) pixels[i + ch] = kBase[ch];
    auto& material = assets.Create<engine::Material>("Painted surface");
    material.SetMainTexture(&texture);

    auto& target = engine::SceneObject::Create("Target");
    target.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
    target.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&material);
    return target;
}

engine::SceneObject& MakePlane(int textureSize) { return MakeTarget({{{0, 0, 10, 10}, {0, 0, 1, 1}}}, textureSize); }

// Every step is dereferenced unchecked, so the target needs a renderer, a material and a main
// texture, as MakeTarget gives it.
engine::Texture& TextureOf(engine::SceneObject& target) {
    return *target.GetComponent<engine::MeshRenderer>()->SharedMaterial()->MainTexture();
}

engine::Quaternion Down() { return engine::Quaternion::LookRotation(Vector3::Down, Vector3::Forward); }

std::vector<int> Texel(const engine::Texture& t, int i, int j) {
    // Rows follow one another at four bytes a texel: at width 100, texel (2, 3) starts at (3 * 100
    // + 2) * 4 = 1208. Both indices must lie inside the texture.
    const size_t at = (static_cast<size_t>(j) * t.Width() + i) * 4;
    const auto& p = t.Pixels();
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

}  // namespace decal_test
