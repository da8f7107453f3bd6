// The render registry: what draws joins its engine's lists while active and enabled, each
// engine keeps its own lists (and its own canvases), cameras order by depth, the sun is the
// earliest enabled light.

#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/Objects.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using namespace render_test;

// Adds, disables, clones and destroys components and watches the sizes and order of the current
// engine's lists. The lists follow the components by themselves: no test registers anything by
// hand. Since the registry is looked up through the current engine, creating a second engine
// switches which lists are seen, and its end brings the first engine's lists back.
class RenderRegistryTest : public testing_support::EngineFixture {
protected:
    // Looked up anew on each call, because the current registry changes with the current engine.
    RenderRegistry& Lists() { return RenderRegistry::Current(); }
};

TEST_F(RenderRegistryTest, ComponentsJoinWhileActiveAndEnabledAndLeaveOtherwise) {
    SceneObject& o = Prop("Prop", BoxMesh(), {}).Owner();
    o.AddComponent<BlobShadow>();
    o.AddComponent<LineRenderer>();
    o.AddComponent<ParticleSystem>();
    o.AddComponent<Light>();
    o.AddComponent<Camera>();
    auto counts = [&] {
        return std::vector<size_t>{Lists().meshRenderers.Size(),   Lists().blobShadows.Size(),
                                   Lists().lineRenderers.Size(),   Lists().particleSystems.Size(),
                                   Lists().lights.Size(),          Lists().cameras.Size()};
    };
    EXPECT_EQ(counts(), std::vector<size_t>(6, 1));
    // Counts the mesh renderer, shadow, line and particle system; the light and the camera draw
    // nothing themselves and stay out.
    EXPECT_EQ(Lists().DrawableCount(), 4u);

    o.GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(Lists().meshRenderers.Size(), 0u);
    o.SetActive(false);
    EXPECT_EQ(counts(), std::vector<size_t>(6, 0));
    o.SetActive(true);
    // Waking the object brings back what was enabled; the mesh renderer was switched off by itself
    // before, so it stays out.
    EXPECT_EQ(counts(), (std::vector<size_t>{0, 1, 1, 1, 1, 1}));

    SceneObject& copy = Instantiate(o);
    EXPECT_EQ(Lists().lights.Size(), 2u);
    // Leaves the lists at once, unlike the Destroy below, which waits for the end of the frame.
    DestroyImmediate(copy);
    Destroy(o);
    EXPECT_EQ(Lists().cameras.Size(), 1u);  // live until the end of the frame
    Step();
    EXPECT_EQ(counts(), std::vector<size_t>(6, 0));
}

TEST_F(RenderRegistryTest, EachEngineKeepsItsOwnListsAndCanvases) {
    Prop("Outer", BoxMesh(), {});
    SceneObject& outerCanvas = SceneObject::Create("Canvas");
    outerCanvas.AddComponent<RectTransform>();
    outerCanvas.AddComponent<Canvas>();
    {
        // Becomes the current engine as it is constructed, so the lookups in this block reach its
        // empty lists and not the outer ones.
        Engine inner;
        EXPECT_EQ(RenderRegistry::Current().meshRenderers.Size(), 0u);
        EXPECT_TRUE(Canvas::RootCanvasesInDrawOrder().empty());
        Prop("Inner", BoxMesh(), {});
        EXPECT_EQ(RenderRegistry::Current().meshRenderers.Size(), 1u);
    }
    EXPECT_EQ(Lists().meshRenderers.Size(), 1u);
    EXPECT_EQ(Lists().meshRenderers.Items().front()->Owner().Name(), "Outer");
    ASSERT_EQ(Canvas::RootCanvasesInDrawOrder().size(), 1u);
}

TEST_F(RenderRegistryTest, CamerasDrawByDepthThenCreationAndTheSunIsTheEarliestLight) {
    Camera& late = CameraAt({}, {0, 0, 1}, "Late");
    Camera& early = CameraAt({}, {0, 0, 1}, "Early");
    early.SetDepth(-1);
    Camera& overlay = CameraAt({}, {0, 0, 1}, "Overlay");
    // Ties with Early at -1, so creation order decides: Early, then Overlay, then Late at the
    // default depth.
    overlay.SetDepth(-1);
    EXPECT_EQ(Lists().CamerasInDrawOrder(), (std::vector<Camera*>{&early, &overlay, &late}));
    EXPECT_EQ(Camera::Main(), &late);  // none tagged: the one drawn last
    // The tag outranks the draw order, but just while the camera is enabled: once it is switched
    // off, the choice falls back to the camera drawn last.
    overlay.Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &overlay);
    overlay.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &late);

    Light& first = SceneObject::Create("Sun").AddComponent<Light>();
    Light& second = SceneObject::Create("Fill").AddComponent<Light>();
    EXPECT_EQ(Lists().Sun(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Lists().Sun(), &second);
}

}  // namespace
