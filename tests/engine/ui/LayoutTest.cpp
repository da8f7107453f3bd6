// Rectangle layout: anchors, pivot, sizes, the root canvas and its scaler, transforms, and
// the cached layout following changes.

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasBuild.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Label.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using namespace ui_test;

// Builds small rectangle trees under a root canvas and compares their local rects, screen corners,
// scale and draw order with values worked out by hand. No test here steps the engine: a setter or
// a new screen size must show in the next query. Several tests change the same objects again and
// again, so later expectations depend on the edits before them.
class LayoutTest : public testing_support::EngineFixture {};

void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect rect;          // expected local rect
        Vector2 lowerLeft;  // expected screen corner
    };
    // Parent: the 1280×720 root canvas, lower-left at screen (0, 0).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {590, 335}},
        {"upper-right corner pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {200, 100},
         {-200, -100, 200, 100},
         {1070, 600}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {-620, -350, 1240, 700}, {20, 10}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 60}, {-640, 0, 1280, 60}, {0, 30}},
    };
    Canvas& canvas = MakeCanvas();
    for (const auto& c : cases) {
        auto& r = MakeRect(canvas.Owner(), c.name, {}, {});
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.position);
        // sizeDelta is added to the span of the anchors. The stretched case gets 1280 - 40 = 1240
        // wide and 720 - 20 = 700 high; where both anchors meet, the span is 0 and sizeDelta is
        // the size itself.
        r.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(r.GetRect(), c.rect) << c.name;
        // Corner 0 is the lower-left one. In the corner pivot case the anchor is (1280, 720), the
        // position moves the pivot to (1270, 700), and the 200×100 size puts this corner at (1070,
        // 600).
        ExpectNear(r.ScreenCorners()[0], c.lowerLeft, c.name);
    }
}

TEST_F(LayoutTest, OffsetsAndSizeWithCurrentAnchorsKeepTheirMeaning) {
    Canvas& canvas = MakeCanvas();
    auto& panel = MakeRect(canvas.Owner(), "Panel", {}, {400, 200});
    auto& bar = MakeRect(panel.Owner(), "Bar", {}, {});
    bar.SetAnchors({0, 0}, {1, 1});
    bar.SetOffsetMin({10, 20});
    // Setting the upper offset must leave the lower one alone, which is why both are read back.
    // The width is 400 - 10 - 30 = 360 and the height 200 - 20 - 40 = 140.
    bar.SetOffsetMax({-30, -40});
    EXPECT_EQ(bar.GetRect(), Rect(-180, -70, 360, 140));
    ExpectNear(bar.OffsetMin(), {10, 20}, "offsetMin");
    ExpectNear(bar.OffsetMax(), {-30, -40}, "offsetMax");

    // A fill bar anchored to its parent's height gets an absolute width.
    auto& fill = MakeRect(panel.Owner(), "Fill", {}, {});
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetPivot({0, 0.5f});
    // The anchors share x = 0, so the whole width has to come from the call. The height stays at
    // the parent's 200 because only the horizontal axis is touched.
    fill.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    EXPECT_FLOAT_EQ(fill.Width(), 150);
    EXPECT_FLOAT_EQ(fill.Height(), 200);
}

TEST_F(LayoutTest, RootCanvasFollowsTheScreenThroughItsScaler) {
    struct Case {
        int w, h;
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float matchValue;
        float scale;
    };
    using M = CanvasScaler::ScaleMode;
    using S = CanvasScaler::ScreenMatchMode;
    // On 1080×2400 the width ratio is 0.84375 and the height ratio 3.3333. A match value of 0
    // takes the width, 1 the height, and 0.5 the geometric mean; Expand takes the smaller ratio
    // and Shrink the larger. ConstantPixelSize ignores both.
    const Case cases[] = {
        {1280, 720, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1, 1.0f},
        {2560, 1440, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, 2.0f},
        {1080, 2400, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, 1080.0f / 1280.0f},
        {1080, 2400, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1, 2400.0f / 720.0f},
        {1080, 2400, M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, 1.6770509f},  // √(w·h ratios)
        {1080, 2400, M::ScaleWithScreenSize, S::Expand, 0, 1080.0f / 1280.0f},
        {1080, 2400, M::ScaleWithScreenSize, S::Shrink, 0, 2400.0f / 720.0f},
        {1080, 2400, M::ConstantPixelSize, S::MatchWidthOrHeight, 0, 1.0f},
    };
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1280, 720});
    auto& child = MakeRect(canvas.Owner(), "Child", {}, {});
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({0, 0});
    for (const auto& c : cases) {
        // The canvas and child are reused for all cases, so each pass also checks that the
        // previous case's layout is dropped.
        Device::SetScreenSize(c.w, c.h);
        scaler.SetUiScaleMode(c.mode);
        scaler.SetMatchMode(c.match);
        scaler.SetMatchWidthOrHeight(c.matchValue);
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        auto* root = canvas.GetComponent<RectTransform>();
        EXPECT_NEAR(root->Width() * c.scale, static_cast<float>(c.w), 1e-2f);
        // A stretched child covers the whole screen whatever the scale.
        auto corners = child.ScreenCorners();
        ExpectNear(corners[0], {0, 0}, "lower-left");
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w), 0.05f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h), 0.05f);
    }
}

TEST_F(LayoutTest, CachedLayoutFollowsFieldsTransformsAndParents) {
    Canvas& canvas = MakeCanvas();
    auto& panel = MakeRect(canvas.Owner(), "Panel", {100, 0}, {200, 200});
    auto& icon = MakeRect(panel.Owner(), "Icon", {50, 0}, {20, 20});
    ExpectNear(icon.ScreenCorners()[0], Screen(140, -10), "initial");

    panel.SetAnchoredPosition({-100, 0});  // a parent's rect field
    ExpectNear(icon.ScreenCorners()[0], Screen(-60, -10), "parent moved");

    panel.GetTransform().SetLocalScale({2, 2, 1});  // a parent's transform
    // Scaling works about the panel's pivot at x = -100: the icon's left edge is 50 - 10 = 40 from
    // it, now 80, and its lower edge goes from -10 to -20.
    ExpectNear(icon.ScreenCorners()[0], Screen(-100 + 80, -20), "parent scaled");

    panel.GetTransform().SetLocalScale({1, 1, 1});
    icon.GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));  // a turn about z
    auto corners = icon.ScreenCorners();
    // The icon's centre is at x = -50. A quarter turn takes its own corner (-10, -10) to (10,
    // -10), which gives (-40, -10).
    ExpectNear(corners[0], Screen(-40, -10), "rotated lower-left goes to lower-right");

    Device::SetScreenSize(1920, 1080);  // the screen
    // Screen() is fixed to a 1280×720 screen, so from here on the new centre (960, 540) is written
    // out.
    ExpectNear(icon.ScreenCorners()[0], {960 - 40, 540 - 10}, "screen resized");

    // Moving under another parent re-lays it out there.
    auto& other = MakeRect(canvas.Owner(), "Other", {0, 200}, {10, 10});
    // With false the icon keeps its anchored position of (50, 0) and takes it from the new
    // parent's centre, so it moves on screen. The turn is kept too, hence + 10 in x.
    icon.Owner().SetParent(&other.Owner(), false);
    ExpectNear(icon.ScreenCorners()[0], {960 + 50 + 10, 540 + 200 - 10}, "reparented");
}

TEST_F(LayoutTest, DrawListFollowsSiblingOrderAndMultipliesGroupOpacity) {
    Canvas& canvas = MakeCanvas();
    auto& back = MakeImage(canvas.Owner(), "Back", {}, {100, 100});
    auto& window = MakeRect(canvas.Owner(), "Window", {}, {100, 100});
    window.Owner().AddComponent<GroupOpacity>().SetAlpha(0.5f);
    auto& inner = MakeRect(window.Owner(), "Inner", {}, {50, 50});
    inner.Owner().AddComponent<GroupOpacity>().SetAlpha(0.5f);
    auto& text = inner.Owner().AddComponent<Label>();
    auto& front = MakeImage(canvas.Owner(), "Front", {}, {10, 10});
    auto& hidden = MakeImage(canvas.Owner(), "Hidden", {}, {10, 10});
    hidden.Owner().SetActive(false);

    std::vector<CanvasDrawItem> items;
    canvas.CollectDrawList(items);
    // Window and Inner carry no graphic of their own and Hidden is inactive, which leaves three
    // items. The size is asserted because the items are indexed next.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic, &back);
    EXPECT_EQ(items[1].graphic, &text);
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    EXPECT_EQ(items[2].graphic, &front);

    back.Owner().SetAsLastSibling();
    items.clear();
    canvas.CollectDrawList(items);
    EXPECT_EQ(items.back().graphic, &back);
}

TEST_F(LayoutTest, CanvasBuildMakesAScaledScreenCanvasOnceAndPlacesChildren) {
    Device::SetScreenSize(1920, 1080);
    SceneObject& root = SceneObject::Create("Screen");
    Canvas& canvas = canvas_build::MakeScreenCanvas(root, 3);
    // Made again (a template dressed twice): still one canvas and one scaler.
    EXPECT_EQ(&canvas_build::MakeScreenCanvas(root, 5), &canvas);
    EXPECT_EQ(root.GetComponents<Canvas>().size(), 1u);
    EXPECT_EQ(root.GetComponents<CanvasScaler>().size(), 1u);
    EXPECT_EQ(canvas.SortingOrder(), 5);
    EXPECT_NEAR(canvas.ScaleFactor(), 1.5f, 1e-4f);  // 1920×1080 over the 1280×720 reference

    SceneObject& badge = canvas_build::Child(root, "Badge", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}});
    EXPECT_EQ(badge.Parent(), &root);
    auto* rect = badge.GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetRect(), (Rect{-200, -100, 200, 100}));
    // In reference units the corner is (1280 - 10 - 200, 720 - 20 - 100) = (1070, 600); the scale
    // of 1.5 makes that (1605, 900) in pixels.
    ExpectNear(rect->ScreenCorners()[0], {(1280 - 210) * 1.5f, (720 - 120) * 1.5f}, "badge");
}

}  // namespace
