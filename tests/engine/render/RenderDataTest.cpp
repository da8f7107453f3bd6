// Render data: materials and their per-renderer instances, mesh filter copies, renderer
// bounds, and the mesh and texture operations the destruction code leans on.

#include <gtest/gtest.h>

#include "engine/core/AssetStore.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// Creates materials, textures and meshes in the fixture engine's asset store and checks what the
// objects that refer to them hand back. The shared accessors return the asset that was assigned,
// while GetMaterial, GetMaterials and GetMesh first swap in a copy belonging to that one
// component. The order of calls therefore matters: after such a call the shared accessor returns
// the copy too, and a clone taken before the swap sees something else than a clone taken after it.
class RenderDataTest : public testing_support::EngineFixture {
protected:
    Material& NewMaterial(std::string name) { return engine->Assets().Create<Material>(std::move(name)); }
};

TEST_F(RenderDataTest, MaterialPropertiesKeepTheirKindAndReadAsZeroOtherwise) {
    Material& m = NewMaterial("HighlightSlice");
    Texture& tex = engine->Assets().Create<Texture>(2, 2, "Painted");
    m.SetFloat("Glow", 0.5f);
    // An infinite origin has to come back unchanged, since a property is stored as given and not
    // checked for finite numbers.
    m.SetVector("CutPlaneOrigin", {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, 0});
    m.SetColor(Material::kColor, Color::Red);
    m.SetMainTexture(&tex);
    EXPECT_EQ(m.GetFloat("Glow"), 0.5f);
    EXPECT_EQ(m.GetVector("CutPlaneOrigin").x, Mathf::Infinity);
    EXPECT_EQ(m.GetVector(Material::kColor), Vector4(1, 0, 0, 1));  // colours read as vectors
    EXPECT_EQ(m.MainTexture(), &tex);
    EXPECT_EQ(m.GetFloat("CutPlaneOrigin"), 0.0f);  // another kind
    EXPECT_EQ(m.GetFloat("Missing"), 0.0f);
    EXPECT_FALSE(m.HasProperty("Missing"));
    m.SetFloat("CutPlaneOrigin", 2);  // replaces, keeping its place
    EXPECT_EQ(m.PropertyNames(), (std::vector<std::string>{"Glow", "CutPlaneOrigin", "Color", "MainTex"}));
    // The material holds no ownership of its texture: once the texture is destroyed the property
    // reads as null instead of pointing at freed memory.
    DestroyImmediate(tex);
    EXPECT_EQ(m.MainTexture(), nullptr);
}

TEST_F(RenderDataTest, RendererInstancesAreOwnCopiesNamedAfterTheSharedMaterial) {
    Material& surface = NewMaterial("HighlightSlice");
    Material& inside = NewMaterial("Inside");
    SceneObject& a = SceneObject::Create("A");
    auto& ra = a.AddComponent<MeshRenderer>();
    ra.SetSharedMaterials({&surface, &inside});
    SceneObject& b = Instantiate(a);
    auto& rb = *b.GetComponent<MeshRenderer>();
    EXPECT_EQ(rb.SharedMaterials(), (std::vector<Material*>{&surface, &inside}));  // clones share

    // Asking for the material is what makes the copy, and it replaces the first slot of this
    // renderer alone; the second slot still holds the shared asset until GetMaterials is called.
    Material* own = ra.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &surface);
    EXPECT_EQ(own->Name(), "HighlightSlice (Instance)");
    EXPECT_EQ(ra.GetMaterial(), own);  // made once
    EXPECT_EQ(ra.SharedMaterial(), own);
    own->SetVector("CutPlaneNormal", {0, 1, 0, 0});
    EXPECT_FALSE(surface.HasProperty("CutPlaneNormal"));
    // The clone was taken before the copy existed, so its slots still name the original asset and
    // the new cut normal does not reach it.
    EXPECT_EQ(rb.SharedMaterial(), &surface);

    // Copies the slots that have none yet and keeps the one made earlier, so slot 0 is still the
    // same object.
    const auto all = ra.GetMaterials();
    EXPECT_EQ(all[0], own);
    EXPECT_EQ(all[1]->Name(), "Inside (Instance)");
    // A clone made after the instance holds the instance as shared, and copies it again.
    SceneObject& c = Instantiate(a);
    auto& rc = *c.GetComponent<MeshRenderer>();
    EXPECT_EQ(rc.SharedMaterial(), own);
    EXPECT_NE(rc.GetMaterial(), own);
}

TEST_F(RenderDataTest, MeshFilterCopiesItsMeshOnceAndRendererBoundsFollowTheTransform) {
    Mesh& shared = engine->Assets().Create<Mesh>("Crate");
    shared.SetVertices({{-1, -1, -1}, {1, 1, 1}, {1, -1, 3}});
    shared.RecalculateBounds();
    SceneObject& o = SceneObject::Create("Crate");
    auto& filter = o.AddComponent<MeshFilter>();
    filter.SetSharedMesh(&shared);
    auto& renderer = o.AddComponent<MeshRenderer>();
    o.GetTransform().SetPosition({10, 0, 0});
    o.GetTransform().SetLocalScale({2, 2, 2});
    o.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));

    // The quarter turn lays local z along world x: -1..3 doubled and moved by 10 gives 8..16. As
    // that range is uneven, a turn the other way would give 4..12 and fail here. Local x ends up
    // along z, with a half-size of 2.
    const Bounds b = renderer.GetBounds();  // local x -1..1, y -1..1, z -1..3; turned, scaled
    EXPECT_NEAR(b.Min().x, 10 - 2, 1e-4f);
    EXPECT_NEAR(b.Max().x, 10 + 6, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2, 1e-4f);

    Mesh* own = filter.GetMesh();
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own->Name(), "Crate Instance");
    EXPECT_EQ(own->Vertices(), shared.Vertices());
    EXPECT_EQ(filter.GetMesh(), own);
    EXPECT_EQ(filter.SharedMesh(), own);
    SceneObject& clone = Instantiate(o);
    EXPECT_NE(clone.GetComponent<MeshFilter>()->GetMesh(), own);  // clones make their own

    SceneObject& bare = SceneObject::Create("Bare");
    bare.GetTransform().SetPosition({1, 2, 3});
    // With no mesh filter there is nothing to measure, so the bounds shrink to a point at the
    // object's position.
    EXPECT_EQ(bare.AddComponent<MeshRenderer>().GetBounds(), Bounds({1, 2, 3}, Vector3::Zero));
}

TEST_F(RenderDataTest, MeshSubmeshesAndTextureSamplingServeTheGeometryCode) {
    Mesh& m = engine->Assets().Create<Mesh>("Piece");
    const VertexPNU verts[] = {{{0, 0, 0}, {0, 1, 0}, {0, 0}}, {{1, 0, 0}, {0, 1, 0}, {1, 0}},
                               {{0, 0, 1}, {0, 1, 0}, {0, 1}}, {{1, 2, 1}, {0, 1, 0}, {1, 1}}};
    m.SetInterleavedVertices(verts);
    m.SetSubMeshCount(2);
    const uint32_t surface[] = {0, 1, 2};
    const uint32_t cut[] = {1, 3, 2};
    m.SetIndices(0, surface);
    // Submeshes share one index buffer in submesh order, so the second starts at 3, right behind
    // the first one's three indices.
    m.SetIndices(1, cut);
    m.RecalculateBounds();
    EXPECT_EQ(m.IndexBuffer(), (std::vector<uint32_t>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 3);
    // The height of 2 comes from vertex 3, which just the second submesh uses, so the bounds must
    // cover more than submesh 0.
    EXPECT_EQ(m.GetBounds().Max(), Vector3(1, 2, 1));

    Texture& t = engine->Assets().Create<Texture>(2, 1, "Ramp");
    t.SetPixel(0, 0, Color::Black);
    t.SetPixel(1, 0, Color::White);
    // The sample falls halfway between the two texels, so black and white weigh the same: (0 + 1)
    // / 2 = 0.5, give or take the rounding of stored colours.
    auto mid = t.GetPixelBilinear(0.5f, 0.5f);
    ASSERT_TRUE(mid.has_value());
    EXPECT_NEAR(mid->r, 0.5f, 0.01f);
    // Sampling needs readable pixels; without them the call returns no colour and fills in the
    // error, so callers have to test the optional before using it.
    t.SetReadable(false);
    TextureError error;
    EXPECT_FALSE(t.GetPixelBilinear(0.5f, 0.5f, &error).has_value());
    EXPECT_FALSE(error.message.empty());
}

}  // namespace
