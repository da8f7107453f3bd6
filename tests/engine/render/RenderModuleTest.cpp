// The render module as the game installs it, headless: the null backend plans every frame
// as a window would and counts the same draw calls, and a capture fails with a reason.

#include <gtest/gtest.h>

#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/StandardEngineFixture.h"

namespace {

using namespace engine;
using namespace render_test;

// Runs whole frames through the installed modules with no window and reads the results back from
// the render module. A scene is built first, then Step draws one frame, after which the timings
// and the plan describe that frame. A capture follows the same path: it is requested, stays
// pending, and is settled by the next Step.
class RenderModuleTest : public testing_support::StandardEngineFixture {};

TEST_F(RenderModuleTest, HeadlessFramesArePlannedCountedAndNotCaptured) {
    RenderModule& render = modules->render;
    EXPECT_EQ(render.BackendName(), "null");
    EXPECT_FALSE(render.DrawsPixels());
    EXPECT_TRUE(modules->window.IsHeadless());
    EXPECT_EQ(modules->window.HeadlessReason(), "asked for");

    CameraAt({0, 2, -6}, {0, 0, 0});
    // Every crate gets a mesh of its own, so the three cannot be batched and count as three draws.
    for (int i = 0; i < 3; ++i) Prop("Crate", BoxMesh("Crate" + std::to_string(i)), {static_cast<float>(i), 0, 0});
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& panel = SceneObject::Create("Panel", canvas);
    panel.AddComponent<RectTransform>();
    panel.AddComponent<Image>();
    SceneObject& caption = SceneObject::Create("Caption", panel);
    caption.AddComponent<RectTransform>();
    caption.AddComponent<Label>().SetText("开始");
    Step();

    EXPECT_EQ(render.LastTimings().drawCalls, render.LastPlan().DrawCalls());
    EXPECT_EQ(render.LastTimings().drawCalls, 1 + 3 + 1);  // sky, three meshes, the UI
    EXPECT_EQ(render.LastTimings().meshInstances, 3);
    // The one quad is the panel's image.
    EXPECT_EQ(render.LastTimings().uiQuads, 1) << "no font is loaded headless: the label is left out";

    render.CaptureNextFrame(testing::TempDir() + "/never.png");
    EXPECT_TRUE(render.CapturePending());
    // The request is dropped after one failed frame instead of being tried again, and the reason
    // goes both to LastCaptureError and to the log.
    Step();
    EXPECT_FALSE(render.CapturePending());
    EXPECT_FALSE(render.LastCapture().has_value());
    EXPECT_EQ(render.LastCaptureError(), "the null renderer has no pixels to capture");
    EXPECT_TRUE(log.Contains("No screenshot: the null renderer has no pixels to capture"));
    EXPECT_EQ(render.CapturesTaken(), 0);
}

}  // namespace
