// Planning a frame: frustum culling, batching by material, mesh and submesh, blended things
// far to near, what materials mean for drawing, and the triangles of shadows, particles and
// lines. All on the CPU: what any backend draws, and how many draw calls it takes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Device.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ScenePlanner.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using namespace render_test;

// Builds a scene, plans one frame of it and inspects the resulting commands, batches and counts
// without drawing. Plan fills the fixture's frame plan from the current registry and hands back
// the first camera's pass; Batches then follows that pass's commands to its mesh batches. Both
// results point into the stored plan, so they must be read before the next call to Plan replaces
// it. Totals such as draw calls are read from the plan itself and include the sky.
class ScenePlannerTest : public testing_support::EngineFixture {
protected:
    ScenePlannerTest() { Device::SetScreenSize(1280, 720); }

    /// Plans a frame; the first camera's pass.
    const CameraPass& Plan() {
        // Starts from an empty plan so nothing of the previous frame is counted again; references
        // into the old plan end here.
        plan = FramePlan{};
        plan.width = 1280;
        plan.height = 720;
        planner.Plan(RenderRegistry::Current(), plan);
        EXPECT_FALSE(plan.cameras.empty());
        // Gives the function something valid to refer to when no camera was planned, because the
        // failed expectation above does not stop the test.
        static const CameraPass none;
        return plan.cameras.empty() ? none : plan.cameras.front();
    }
    // Walks the commands instead of the batch list, so the result is in draw order; commands of
    // other kinds index other lists and are passed over.
    static std::vector<const MeshBatch*> Batches(const CameraPass& pass) {
        std::vector<const MeshBatch*> out;
        for (const DrawCommand& c : pass.commands)
            if (c.kind == DrawCommand::Kind::Mesh) out.push_back(&pass.meshBatches[c.index]);
        return out;
    }

    ScenePlanner planner;
    FramePlan plan;
};

TEST_F(ScenePlannerTest, CullsWhatTheCameraCannotSee) {
    Camera& camera = CameraAt({0, 0, 0}, {0, 0, 1});
    Mesh& box = BoxMesh();
    Prop("Ahead", box, {0, 0, 10});
    Prop("Behind", box, {0, 0, -10});
    Prop("FarLeft", box, {-100, 0, 10});
    Prop("PastTheFarPlane", box, {0, 0, 1200});
    Prop("AtTheEdge", box, {9.5f, 0, 10});  // the view is 10.3 m wide each side at 10 m
    Prop("OtherLayer", box, {0, 1, 10}).Owner().SetLayer(5);
    // Clears bit 5 and leaves the other layers on, so just the object on layer 5 is masked out.
    camera.SetCullingMask(~(1u << 5));

    const CameraPass& pass = Plan();
    // Ahead and AtTheEdge are seen; Behind, FarLeft and PastTheFarPlane are culled. The sixth
    // object is hidden by its layer and enters neither count.
    EXPECT_EQ(pass.renderersVisible, 2);
    EXPECT_EQ(pass.renderersCulled, 3);
    EXPECT_EQ(plan.MeshInstances(), 2);
    EXPECT_EQ(plan.DrawCalls(), 2);  // the sky and one batch
}

TEST_F(ScenePlannerTest, BatchesEqualMaterialMeshAndSubmeshIntoInstancedDraws) {
    CameraAt({0, 20, -30}, {0, 0, 20});
    Mesh& box = BoxMesh("Box");
    Mesh& other = BoxMesh("Other", {2, 1, 1});
    Material& grey = NewMaterial("Grey", Color::Gray);
    Material& red = NewMaterial("Red", Color::Red);
    for (int i = 0; i < 300; ++i)
        Prop("Crate", box, {static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) * 2.0f}, &grey);
    // The crates stand on a grid of 20 by 15 that lies wholly in view, so none is lost to culling
    // and all share one batch.
    EXPECT_EQ(Batches(Plan()).size(), 1u);
    EXPECT_EQ(Batches(Plan()).front()->instances.size(), 300u);

    // Another material, another mesh, no material (the default), and a renderer's own copy.
    Prop("RedCrate", box, {1, 0, 5}, &red);
    Prop("Beam", other, {2, 0, 5}, &grey);
    Prop("Plain", box, {3, 0, 5});
    MeshRenderer& own = Prop("Tinted", box, {4, 0, 5}, &grey);
    // GetMaterial gives this renderer its own copy of the grey material, and a different material
    // means a batch of its own.
    own.GetMaterial()->SetColor(Material::kColor, Color::Blue);
    const auto batches = Batches(Plan());
    // Box with grey, red, the default and the tinted copy makes four; the other mesh with grey
    // makes the fifth.
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(batches.front()->materialId, 0) << "the default material sorts first";
    int total = 0;
    for (const MeshBatch* b : batches) total += static_cast<int>(b->instances.size());
    EXPECT_EQ(total, 304);
    // Five batches and the sky.
    EXPECT_EQ(plan.DrawCalls(), 6);

    // Two submeshes with two materials: one batch per submesh.
    procedural::MeshBuilder two;
    two.Box({1, 1, 1}, Color::White).NextSubMesh().Box({0.5f, 2, 0.5f}, Color::White);
    Mesh& split = Engine::Current().Assets().Create<Mesh>("Split", two.Build());
    for (int i = 0; i < 10; ++i) Prop("Split", split, {static_cast<float>(i), 0, 15}).SetSharedMaterials({&grey, &red});
    const auto more = Batches(Plan());
    // The five from before and one for each of the two submeshes. Sharing grey or red with the
    // crates does not merge them, since the mesh differs.
    EXPECT_EQ(more.size(), 7u);
    int splitBatches = 0;
    for (const MeshBatch* b : more)
        if (b->mesh == &split) {
            ++splitBatches;
            EXPECT_EQ(b->instances.size(), 10u);
            // One box: 12 triangles of 3 indices.
            EXPECT_EQ(b->indexCount, 36);
        }
    EXPECT_EQ(splitBatches, 2);
}

TEST_F(ScenePlannerTest, BlendedMeshesDrawAfterOpaqueFarToNearMergingNeighbours) {
    CameraAt({0, 0, 0}, {0, 0, 1});
    Mesh& box = BoxMesh();
    // An alpha below 1 is enough to make a material blended; no flag is set for it.
    Material& glass = NewMaterial("Glass", {1, 1, 1, 0.5f});
    Material& smoke = NewMaterial("Smoke", {0.3f, 0.3f, 0.3f, 0.5f});
    Material& solid = NewMaterial("Solid");
    Prop("Near", box, {0, 0, 5}, &glass);
    Prop("Far", box, {0, 0, 30}, &glass);
    Prop("Wall", box, {2, 0, 20}, &solid);
    Prop("Haze", box, {-1, 0, 15}, &smoke);
    Prop("Farther", box, {0.5f, 0, 28}, &glass);
    const auto batches = Batches(Plan());
    ASSERT_EQ(batches.size(), 4u);
    // The wall stands at 20, nearer than Far at 30, yet comes first because opaque batches precede
    // blended ones.
    EXPECT_FALSE(batches[0]->surface.transparent);
    // Far (30) and Farther (28) follow each other: one batch; the haze between them and Near
    // keeps Near apart.
    ASSERT_EQ(batches[1]->instances.size(), 2u);
    // Row 2, column 3 of an instance matrix is its z position, which here is also its depth, as
    // the camera sits at the origin looking along z.
    EXPECT_FLOAT_EQ(batches[1]->instances[0].At(2, 3), 30.0f);
    EXPECT_FLOAT_EQ(batches[1]->instances[1].At(2, 3), 28.0f);
    EXPECT_EQ(batches[2]->materialId, smoke.InstanceId());
    EXPECT_FLOAT_EQ(batches[3]->instances[0].At(2, 3), 5.0f);
}

TEST_F(ScenePlannerTest, MaterialsReadAsSurfaces) {
    struct Case {
        const char* name;
        const char* shader;
        Color color;
        bool setColor;
        Vector4 normal;
        SurfaceParams::Kind kind;
        bool transparent;
        bool cutPlane;
    };
    // An infinite normal stands for no cut: that case keeps its slice kind but must report no
    // plane.
    const float inf = Mathf::Infinity;
    // The slice kind is recognised either by the material's name, even with more text behind it,
    // or by the shader, as the last row shows with an unrelated name.
    const Case cases[] = {
        {"Plain", "Lit", Color::White, false, {}, SurfaceParams::Kind::Lit, false, false},
        {"Flat", "Unlit", {1, 0, 0, 1}, true, {}, SurfaceParams::Kind::Unlit, false, false},
        {"Ghost", "Lit", {1, 1, 1, 0.4f}, true, {}, SurfaceParams::Kind::Lit, true, false},
        {"HighlightSlice (Instance)", "Lit", Color::White, true, {0, 2, 0, 0}, SurfaceParams::Kind::HighlightSlice,
         false, true},
        {"HighlightSliceWood", "Lit", Color::White, true, {inf, inf, inf, 0}, SurfaceParams::Kind::HighlightSlice,
         false, false},
        {"Other", "HighlightSlice", Color::White, true, {1, 0, 0, 0}, SurfaceParams::Kind::HighlightSlice, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Material m(c.name, c.shader);
        // The first case leaves the colour unset and still expects white, so a missing colour must
        // not read as black.
        if (c.setColor) m.SetColor(Material::kColor, c.color);
        m.SetVector("CutPlaneNormal", c.normal);
        m.SetVector("CutPlaneOrigin", {0, 1, 0, 0});
        const SurfaceParams s = ScenePlanner::SurfaceOf(&m);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.transparent, c.transparent);
        EXPECT_EQ(s.hasCutPlane, c.cutPlane);
        EXPECT_EQ(s.color, c.color);
        if (s.hasCutPlane) {
            // The normal of length 2 in the table has to come out as a unit vector.
            EXPECT_NEAR(s.cutPlaneNormal.Magnitude(), 1.0f, 1e-6f);
        }
    }
    Material tiled("Grass");
    EXPECT_EQ(ScenePlanner::SurfaceOf(&tiled).textureScaleOffset, Vector4(1, 1, 0, 0)) << "untiled by default";
    // The first two numbers are the repeats, the last two the shift.
    tiled.SetVector(Material::kMainTextureScale, {6, 4, 0.5f, 0});
    EXPECT_EQ(ScenePlanner::SurfaceOf(&tiled).textureScaleOffset, Vector4(6, 4, 0.5f, 0)) << "repeated and shifted";
    Material twoSided("Leaf");
    twoSided.SetFloat("Cull", 0);
    EXPECT_TRUE(ScenePlanner::SurfaceOf(&twoSided).doubleSided);
    EXPECT_EQ(ScenePlanner::SurfaceOf(nullptr).kind, SurfaceParams::Kind::Lit);
}

TEST_F(ScenePlannerTest, ShadowsParticlesAndLinesBecomeTriangleBatches) {
    CameraAt({0, 5, -10}, {0, 0, 0});
    // A car-like caster: its renderer's bottom 2 m above the ground the probe reports at y 0.
    MeshRenderer& body = Prop("Car", BoxMesh("Body", {2, 1, 4}), {0, 2.5f, 0});
    auto& shadow = body.Owner().AddComponent<BlobShadow>();
    shadow.SetSize({2, 4});
    shadow.SetOpacity(0.6f);
    shadow.SetMaxHeight(4);
    const SceneObject* asked = nullptr;
    // Stands in for a ground query: it answers height 0 and records which object was asked about.
    planner.SetGroundProbe([&](const SceneObject& caster, Vector3, float) -> std::optional<float> {
        asked = &caster;
        return 0.0f;
    });
    auto& sparks = SceneObject::Create("Sparks").AddComponent<ParticleSystem>();
    sparks.settings.playOnEnable = false;
    sparks.settings.additive = true;
    sparks.Emit(5);
    auto& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}});

    const CameraPass& pass = Plan();
    EXPECT_EQ(asked, &body.Owner());
    ASSERT_EQ(pass.geometry.size(), 3u);
    const GeometryBatch& shadows = pass.geometry[0];
    // One quad of two triangles.
    ASSERT_EQ(shadows.vertices.size(), 6u);
    // The quad lies slightly above the reported ground, as two surfaces at the same height would
    // flicker through each other.
    EXPECT_NEAR(shadows.vertices[0].position.y, 0.02f, 1e-6f);
    EXPECT_NEAR(shadows.vertices[0].color.a, 0.6f * 0.5f, 1e-5f);  // 2 m of 4: half faded
    float span = 0;
    // The quad is centred on the caster, so the farthest vertex is half the length away: 4 / 2 =
    // 2.
    for (const DynamicVertex& v : shadows.vertices) span = std::max(span, std::fabs(v.position.z));
    EXPECT_NEAR(span, 2.0f, 1e-5f) << "4 m along the caster's heading";

    auto vertices = [](const CameraPass& p, BlendMode blend) {
        size_t n = 0;
        // Starts at 1 to leave the shadow batch at index 0 out of the count.
        for (size_t i = 1; i < p.geometry.size(); ++i)
            if (p.geometry[i].blend == blend) n += p.geometry[i].vertices.size();
        return n;
    };
    // Every billboard and ribbon segment is two triangles, six vertices: 5 × 6 = 30 and 2 × 6 =
    // 12. Closing the loop below adds a third segment, 3 × 6 = 18.
    EXPECT_EQ(vertices(pass, BlendMode::Additive), 30u) << "five billboards";
    EXPECT_EQ(vertices(pass, BlendMode::Alpha), 12u) << "two ribbon segments";
    EXPECT_EQ(plan.DrawCalls(), 1 + 1 + 3);  // sky, the body, shadows, particles, the line
    line.SetLoop(true);
    EXPECT_EQ(vertices(Plan(), BlendMode::Alpha), 18u) << "closed back to the first point";

    // Risen past its height limit, the shadow is gone.
    body.Owner().GetTransform().SetPosition({0, 7, 0});
    // The body's bottom is now at 6.5, above the limit of 4; the particles and the line remain.
    EXPECT_EQ(Plan().geometry.size(), 2u);
}

TEST_F(ScenePlannerTest, LightingComesFromTheSunAndTheSettings) {
    CameraAt({0, 0, 0}, {0, 0, 1}).SetClearMode(Camera::ClearMode::SolidColor);
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogEndDistance = 90;
    // The pass is not needed here: lighting is held once for the whole plan.
    Plan();
    EXPECT_FALSE(plan.lighting.hasSun);
    EXPECT_TRUE(plan.lighting.fog);
    EXPECT_EQ(plan.lighting.fogEnd, 90.0f);
    EXPECT_EQ(plan.DrawCalls(), 0) << "a solid-colour clear draws no sky";

    Light& sun = SceneObject::Create("Sun").AddComponent<Light>();
    sun.Owner().GetTransform().SetEulerAngles({90, 0, 0});  // straight down
    sun.SetColor({1, 0.5f, 0.5f, 1});
    sun.SetIntensity(2);
    Plan();
    EXPECT_TRUE(plan.lighting.hasSun);
    EXPECT_NEAR(plan.lighting.sunDirection.y, -1.0f, 1e-5f);
    // Intensity multiplies the colour but not alpha: 1 × 2 = 2 and 0.5 × 2 = 1. The result may
    // exceed 1 and is not clamped.
    EXPECT_EQ(plan.lighting.sunColor, Color(2, 1, 1, 1));
}

}  // namespace
