// The layout helpers and small behaviours: orientation-aware canvas scaling, the alpha click
// mask (through the dispatcher's raycast filter, the texture's bilinear sample and its error
// path), the lifecycle event relay, per-platform visibility, the title, the event-system
// guard, the logging shim and the quit action.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/templates/UiBuild.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/StandardInputModule.h"
#include "framework/ui/ActionMonoLife.h"
#include "framework/ui/AlphaButtonClickMask.h"
#include "framework/ui/EventSystemChecker.h"
#include "framework/ui/GameObjectSetLimit.h"
#include "framework/ui/LandscapePortraitSet.h"
#include "framework/ui/PlatformMono.h"
#include "framework/ui/QuitGame.h"
#include "framework/ui/TitleText.h"
#include "framework/ui/ZEM_Debug.h"
#include "tests/framework/adplacement/AdUiFixture.h"

namespace {

using namespace engine;
using namespace ZEM;
using Lines = std::vector<std::string>;
namespace ui = ZEM::ui_build;

// Gives the layout tests the ad UI fixture's log, taps and frame stepping; it adds no state, so
// each test builds the scene it needs.
class LayoutTest : public adui_test::AdUiFixture {};

TEST_F(LayoutTest, ScalerFollowsTheOrientationAtEverySetUp) {
    struct Case {
        int width, height;
        Vector2 reference;
        // 0 fits the reference width, 1 fits the reference height.
        float match;
        float canvasWidth;  ///< the root canvas's width in canvas units
    } cases[] = {
        {1280, 720, {1280, 720}, 1.0f, 1280.0f},  {1080, 2400, {720, 1280}, 0.0f, 720.0f},
        {2400, 1080, {1280, 720}, 1.0f, 1600.0f},  // rotated: height 1080 fits 720
        {720, 1280, {720, 1280}, 0.0f, 720.0f},   {1000, 1000, {720, 1280}, 0.0f, 720.0f},  // square is not landscape
    };
    Device::SetScreenSize(cases[0].width, cases[0].height);
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    auto& set = root.AddComponent<LandscapePortraitSet>();
    Step();  // set up when it starts
    ASSERT_TRUE(set.canvasScaler);
    CanvasScaler& scaler = *set.canvasScaler;
    EXPECT_EQ(&scaler.Owner(), &root);
    EXPECT_TRUE(log.Contains("添加了CanvasScaler组件到: Canvas")) << "the canvas had none";
    EXPECT_EQ(scaler.UiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler.MatchMode(), CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        Device::SetScreenSize(c.width, c.height);
        // The first case checks what the component's start did by itself; the later ones change
        // the screen and call the set-up by hand.
        if (&c != &cases[0]) set.SetCanvasScaler();
        EXPECT_EQ(set.isLandscape, c.width > c.height) << what;
        EXPECT_EQ(scaler.ReferenceResolution(), c.reference) << what;
        EXPECT_EQ(scaler.MatchWidthOrHeight(), c.match) << what;
        // For 2400x1080, matched by height, the scale is 1080 / 720 = 1.5 and the width 2400 / 1.5
        // = 1600. For 1080x2400, matched by width, the scale is also 1.5 and the width 1080 / 1.5
        // = 720.
        EXPECT_NEAR(root.GetComponent<RectTransform>()->Width(), c.canvasWidth, 1e-2f) << what;
    }
    EXPECT_EQ(root.GetComponents<CanvasScaler>().size(), 1u) << "set-up again finds the scaler it added";
    (void)canvas;
}

TEST_F(LayoutTest, ScalerIsFoundHereOrOnTheEnclosingCanvasAndResolutionsApplyToTheirOrientation) {
    Device::SetScreenSize(1280, 720);
    SceneObject& root = SceneObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto& own = root.AddComponent<CanvasScaler>();
    SceneObject& title = ui::Child(root, "Title", ui::Centered({0, 0}, {400, 100}));
    // The component sits on the title and not on the canvas, so it has to look upwards to find the
    // scaler.
    auto& set = title.AddComponent<LandscapePortraitSet>();
    Step();
    EXPECT_EQ(set.canvasScaler.Get(), &own);
    EXPECT_FALSE(log.Contains("添加了CanvasScaler组件到"));

    // Both setters store their value, but the scaler changes at once only when the screen has that
    // orientation at the time.
    set.SetPortraitResolution({800, 1400});
    EXPECT_EQ(own.ReferenceResolution(), Vector2(1280, 720)) << "stored for portrait, not applied in landscape";
    set.SetLandscapeResolution({1920, 1080});
    EXPECT_EQ(own.ReferenceResolution(), Vector2(1920, 1080)) << "applied at once";
    Device::SetScreenSize(720, 1280);
    set.SetCanvasScaler();
    EXPECT_EQ(own.ReferenceResolution(), Vector2(800, 1400)) << "the stored portrait one";
}

/// A 4×2 texture whose left half is opaque; the sprite is its right half, whose left column
/// is fully transparent and right column opaque, so along the sprite's width the bilinear
/// alpha is 0 at a quarter and 0.5 at the middle.
class AlphaMaskTest : public LayoutTest {
protected:
    AlphaMaskTest() {
        uikit_test::BuildUiScene();
        texture = &engine->Assets().Create<Texture>(4, 2, "mask");
        texture->Fill(Color{1, 1, 1, 1});
        // Both rows get the same clear column, so alpha depends on the horizontal position alone.
        for (int y = 0; y < 2; ++y) texture->SetPixel(2, y, Color{1, 1, 1, 0});
        // The sprite begins at texture column 2. At a quarter of its width the sample lies at 2 +
        // 0.25 × 2 = 2.5, the centre of the clear column, so alpha is 0; at the middle it lies at
        // 3.0, halfway between a clear and an opaque centre, so alpha is 0.5. A mask that forgot
        // the sprite's offset would read the opaque left half at a quarter.
        sprite = &engine->Assets().Create<Sprite>(*texture, Rect(2, 0, 2, 2));

        SceneObject& parent = *FindWithTag("PromptParent");
        // Made before the masked image and stretched over the parent, so it lies beneath and
        // records the taps that fall through.
        SceneObject& back = ui::Child(parent, "Back", ui::Stretch());
        ui::AddImage(back, Color::White);
        back.AddComponent<Button>().onClick.AddListener([this] { taps.push_back("back"); });
        // An off-centre pivot, so the mapping has to use it.
        masked =
            &ui::Child(parent, "Masked", ui::Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.2f, 0.7f}, {-50, 30}, {200, 100}});
        image = &ui::AddImage(*masked, Color::White);
        masked->AddComponent<Button>().onClick.AddListener([this] { taps.push_back("masked"); });
    }

    /// Screen point at fraction (fx, fy) of the masked image's rectangle.
    Vector2 At(float fx, float fy) const {
        // Seen from corner 0, corner 3 lies along the width and corner 1 along the height, so
        // pivot and scale are already accounted for.
        auto c = masked->GetComponent<RectTransform>()->ScreenCorners();
        return c[0] + (c[3] - c[0]) * fx + (c[1] - c[0]) * fy;
    }

    // These point to objects held by the engine's assets and the scene; the fixture must not
    // delete them.
    Texture* texture = nullptr;
    Sprite* sprite = nullptr;
    SceneObject* masked = nullptr;
    Image* image = nullptr;
    Lines taps;
};

TEST_F(AlphaMaskTest, TransparentPartsLetTheTapThroughAndHalfAlphaTakesIt) {
    // The sprite is assigned before the Step that starts the mask, since the mask checks the
    // image's texture there.
    image->SetSprite(sprite);
    auto& mask = masked->AddComponent<AlphaButtonClickMask>();
    Step();
    // Spelled as the mask's own message spells it; changing the message without this string would
    // let the check pass whatever is logged.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "readbale")) << log.Dump();
    EXPECT_EQ(mask._image.Get(), image);

    Tap(At(0.25f, 0.5f));  // alpha 0: through to what lies beneath
    Tap(At(0.5f, 0.5f));   // alpha 0.5
    Tap(At(0.9f, 0.1f));   // opaque column
    EXPECT_EQ(taps, (Lines{"back", "masked", "masked"}));
    EXPECT_FALSE(mask.IsRaycastLocationValid(At(0.25f, 0.9f), nullptr));
    EXPECT_TRUE(mask.IsRaycastLocationValid(At(0.75f, 0.5f), nullptr));
}

TEST_F(AlphaMaskTest, UnreadableOrMissingTextureIsReportedAndTheRectangleDecides) {
    struct Case {
        bool sprite, readable;
        bool textureMessage;  ///< the texture's own error comes first
    } cases[] = {{true, false, true}, {false, true, false}};
    for (const auto& c : cases) {
        texture->SetReadable(c.readable);
        // Without a sprite there is no texture to complain, so the mask's own error is the single
        // entry expected.
        image->SetSprite(c.sprite ? sprite : nullptr);
        auto& mask = masked->AddComponent<AlphaButtonClickMask>();
        // Cleared after the component is added, so the entries counted below come from its start.
        log.Clear();
        taps.clear();
        Step();
        const auto& entries = log.Entries();
        ASSERT_EQ(entries.size(), c.textureMessage ? 2u : 1u) << log.Dump();
        if (c.textureMessage) {
            EXPECT_EQ(entries[0].level, LogLevel::Error);
            EXPECT_NE(entries[0].text.find("'mask' is not readable"), std::string::npos);
        }
        EXPECT_EQ(entries.back().level, LogLevel::Error);
        EXPECT_EQ(entries.back().text, "This script need an Image with a readbale Texture2D to work.");
        // A working mask would let the tap through at this very point.
        Tap(At(0.25f, 0.5f));
        EXPECT_EQ(taps, Lines{"masked"}) << "no mask to sample: the whole rectangle takes the tap";
        // Otherwise the next case would have two masks filtering the same image.
        DestroyImmediate(mask);
    }
}

TEST_F(LayoutTest, LifecycleEventsRelayEveryHookAndClonesKeepTheirWiring) {
    Lines seen;
    SceneObject& o = SceneObject::Create("Life");
    // Inactive while the listeners are attached: on an active object, awake and enable would run
    // before anything listens.
    o.SetActive(false);
    auto& life = o.AddComponent<ActionMonoLife>();
    for (auto [event, name] : {std::pair{&life.AwakeAction, "awake"},
                               {&life.OnEnableAction, "enable"},
                               {&life.StartAction, "start"},
                               {&life.OnDisableAction, "disable"},
                               {&life.OnDestroyAction, "destroy"}})
        event->AddListener([&seen, name = std::string(name)] { seen.push_back(name); });
    o.SetActive(true);
    Step();
    o.SetActive(false);
    // A second activation repeats enable but neither awake nor start.
    o.SetActive(true);
    // The object is active at this point, so disable is reported ahead of destroy.
    DestroyImmediate(o);
    EXPECT_EQ(seen, (Lines{"awake", "enable", "start", "disable", "enable", "disable", "destroy"}));

    // A designer's binding in a template follows the clone: its start hides the clone's child.
    SceneObject& tmpl = SceneObject::CreateDetached("Popup");
    SceneObject& hint = SceneObject::Create("Hint", tmpl);
    // The binding stores its target object, so cloning can point it at the clone's own child; a
    // lambda that captured `hint` would still act on the template's.
    tmpl.AddComponent<ActionMonoLife>().StartAction.AddSetActiveBinding(hint, false);
    SceneObject& popup = Instantiate(tmpl);
    ASSERT_NE(popup.Find("Hint"), nullptr);
    EXPECT_TRUE(popup.Find("Hint")->ActiveSelf());
    Step();
    EXPECT_FALSE(popup.Find("Hint")->ActiveSelf());
    EXPECT_TRUE(hint.ActiveSelf()) << "the template's own child is left alone";
}

TEST_F(LayoutTest, PlatformMonoShowsTheAndroidVariant) {
    SceneObject& web = SceneObject::Create("Web");
    SceneObject& android = SceneObject::Create("Android");
    android.SetActive(false);
    SceneObject& o = SceneObject::Create("Switch");
    // Activated only after both fields are set, since the switch happens on activation, with no
    // frame in between.
    o.SetActive(false);
    auto& mono = o.AddComponent<PlatformMono>();
    mono.WebGLGO = web;
    mono.AndroidGO = android;
    o.SetActive(true);
    EXPECT_FALSE(web.ActiveSelf());
    EXPECT_TRUE(android.ActiveSelf());
    SceneObject::Create("Unset").AddComponent<PlatformMono>();  // fields unset: nothing to switch
}

// One row of the table: the object is visible exactly when "the build is in the list" equals
// isActive. So false with {TT} hides it on TT and shows it on Editor, while true with an empty
// list hides it on Editor.
struct LimitCase {
    bool isActive;
    std::vector<AdFrame::Platform> platforms;
    AdFrame::Platform build;
    bool visible;
};

class SetLimitTest : public LayoutTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SetLimitTest, VisibilityDependsOnTheBuildsPlatform) {
    const LimitCase& c = GetParam();
    StartAds(c.build);
    SceneObject& o = SceneObject::Create("Badge");
    // The fields must be filled before activation, because the component decides at that moment
    // and no frame follows.
    o.SetActive(false);
    auto& limitComponent = o.AddComponent<GameObjectSetLimit>();
    limitComponent.isActive = c.isActive;
    limitComponent.platforms = c.platforms;
    o.SetActive(true);
    EXPECT_EQ(o.ActiveSelf(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetLimitTest,
    ::testing::Values(LimitCase{false, {AdFrame::Platform::TT}, AdFrame::Platform::TT, false},
                      LimitCase{false, {AdFrame::Platform::TT}, AdFrame::Platform::Editor, true},
                      LimitCase{false, {AdFrame::Platform::TT}, AdFrame::Platform::HuaweiRpk, true},
                      LimitCase{true, {AdFrame::Platform::Wx, AdFrame::Platform::TT}, AdFrame::Platform::TT, true},
                      LimitCase{true, {AdFrame::Platform::TT}, AdFrame::Platform::Editor, false},
                      LimitCase{true, {}, AdFrame::Platform::Editor, false}),
    [](const auto& info) {
        // Test names must be unique within the suite. Flag, list length and build tell these rows
        // apart; a new row that shares the three with another would clash.
        return std::string(info.param.isActive ? "Shown" : "Hidden") + "On" +
               std::to_string(info.param.platforms.size()) + "Build" + std::string(AdFrame::EnumName(info.param.build));
    });

TEST_F(LayoutTest, TitleShowsTheProjectNameAndPulsesOncePerDuration) {
    WriteAsset(Params());  // projectName "测试游戏"
    SceneObject& o = SceneObject::Create("Title");
    // A base other than 1 shows that the pulse works on the object's own scale: the top is 2 × 1.2
    // = 2.4 and the bottom the base itself.
    o.GetTransform().SetLocalScale({2, 2, 2});
    auto& label = o.AddComponent<Label>();
    auto& title = o.AddComponent<TitleText>();
    title.text = label;
    Step(15);  // a quarter of the pulse: the top
    EXPECT_EQ(label.Text(), "测试游戏");
    EXPECT_EQ(title.baseScale, Vector3(2, 2, 2));
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 2.4f, 1e-3f);
    Step(30);  // three quarters: the bottom
    EXPECT_NEAR(o.GetTransform().LocalScale().y, 2.0f, 1e-3f);
    // Stopped at the bottom; a running pulse would have climbed again within the next 15 frames.
    title.animate = false;
    Step(15);
    EXPECT_NEAR(o.GetTransform().LocalScale().z, 2.0f, 1e-3f);
}

TEST_F(LayoutTest, EventSystemIsAddedOnlyToASceneWithoutADispatcher) {
    // No dispatcher exists yet, so the guard adds one as soon as it is attached, without waiting
    // for a frame.
    SceneObject::Create("Guard").AddComponent<EventSystemChecker>();
    SceneObject* events = FindByName("EventSystem");
    ASSERT_NE(events, nullptr);
    ASSERT_NE(events->GetComponent<EventDispatcher>(), nullptr);
    ASSERT_NE(events->GetComponent<StandardInputModule>(), nullptr);
    EXPECT_TRUE(events->GetComponent<StandardInputModule>()->ForceModuleActive());
    // This guard finds the dispatcher made for the first one and adds nothing.
    SceneObject::Create("Guard2").AddComponent<EventSystemChecker>();
    EXPECT_EQ(FindObjectsOfType<EventDispatcher>().size(), 1u);
}

TEST_F(LayoutTest, DebugLogIgnoresItsSwitchAndQuitIsBoundByName) {
    // The switch is off, yet the four lines below still reach the log at Info level.
    ZEM_Debug::ShowZEM_Debug = false;
    ZEM_Debug::Log(42);
    ZEM_Debug::Log(std::string("调试"));
    ZEM_Debug::Log(Vector3(1, 2, 3));
    ZEM_Debug::Log(SceneObject::Create("对象"));
    // A vector is written with two decimals and an object by its name.
    for (const char* line : {"42", "调试", "(1.00, 2.00, 3.00)", "对象"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line << "\n" << log.Dump();

    uikit_test::BuildUiScene();
    SceneObject& exit = ui::Child(*FindWithTag("PromptParent"), "ExitBtn", ui::Centered({0, 0}, {200, 80}));
    ui::AddImage(exit, Color::White);
    // The method is bound by its name as text, so renaming QuitGame::Quit means changing this
    // string as well.
    exit.AddComponent<Button>().onClick.AddBinding(exit.AddComponent<QuitGame>(), "Quit");
    // Checked first so that the request seen at the end can only come from the tap.
    EXPECT_FALSE(engine->QuitRequested());
    Tap(*exit.GetComponent<Button>());
    EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
