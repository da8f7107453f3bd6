// The placement components: requests on enabling, on clicks and on toggles through the
// policy, the loop starters and stoppers sharing the manager's flags, the rewarded-video
// button decided at start, the loop-banner button's class flag, and the review banner of the
// Huawei test builds that bypasses the policy.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/ui/templates/UiBuild.h"
#include "engine/core/Objects.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/BannerAdBtn.h"
#include "framework/ads/BannerOnEnable.h"
#include "framework/ads/LoopBannerBtn.h"
#include "framework/ads/LoopBannerCancel.h"
#include "framework/ads/LoopBannerOnEnable.h"
#include "framework/ads/LoopBannerStarter.h"
#include "framework/ads/LoopNativeCancel.h"
#include "framework/ads/LoopNativeOnEnable.h"
#include "framework/ads/LoopNativeStarter.h"
#include "framework/ads/NativeAdBtn.h"
#include "framework/ads/NativeAdToggle.h"
#include "framework/ads/NativeOnEnable.h"
#include "framework/ads/RewardAdBtn.h"
#include "framework/ads/ShowAdHelper.h"
#include "framework/ads/TestBannerAdOnEnable.h"
#include "tests/framework/adplacement/AdUiFixture.h"

namespace {

using namespace engine;
using namespace ZEM::AdFrame;
namespace ui = ZEM::ui_build;

// Puts each placement component on a scene object, triggers it as the game would, by enabling the
// object or tapping its control, and counts the ad requests that reach the log. StartAds runs
// first in every test and sets up the manager that the components talk to. The fixture's limit
// stands for the policy: its open flag answers the queries and asked counts them. The loop
// components share the static flags of AdMgr, so a test that starts a loop more than once also has
// to stop it.
constexpr const char* kBanner = "Banner - 当前BannerId===BannerId";
// A short fragment also counts the longer lines containing it, so tests can count a kind of ad
// with these and check the ad id with the full text.
constexpr const char* kOtherNative = "Other原生";
constexpr const char* kLoopNative = "Loop原生";
constexpr const char* kReward = "激励视频";

class AdPlacementTest : public adui_test::AdUiFixture {
protected:
    // The canvas is built once per test, and AddControl hangs its controls under it.
    AdPlacementTest() : parent(uikit_test::BuildUiScene()) {}

    /// A control on the canvas: an image that takes the tap, with a button or a toggle.
    template <class Control>
    SceneObject& AddControl(const char* name, float x = 0.0f) {
        // Controls are 160 wide, so tests that need several on screen keep them at least 300 apart
        // and a tap hits only the intended one.
        SceneObject& o = ui::Child(parent, name, ui::Centered({x, 0.0f}, {160, 80}));
        ui::AddImage(o, Color::White);
        o.AddComponent<Control>();
        return o;
    }
    // Without canvas or control, for components that react to enabling alone.
    SceneObject& Window(const char* name) { return SceneObject::Create(name); }

    SceneObject& parent;
};

TEST_F(AdPlacementTest, EnablingAWindowRequestsItsBannerOrNativeEveryTime) {
    StartAds();
    SceneObject& pause = Window("PausePanel");
    pause.AddComponent<BannerOnEnable>();
    // AddComponent on an active object enables the component at once, before the assignment on
    // this line takes effect. The first request therefore uses the default type, and only the next
    // enabling asks for a pause native.
    pause.AddComponent<NativeOnEnable>().nativeType = NativeType::Pause;
    EXPECT_EQ(Requests(kBanner), 1);
    EXPECT_EQ(Requests(kOtherNative), 1) << "added to an active object: enabled before the field was set";
    EXPECT_EQ(Requests("Pause原生"), 0);
    pause.SetActive(false);
    pause.SetActive(true);
    EXPECT_EQ(Requests(kBanner), 2);
    EXPECT_EQ(Requests("Pause原生 - 当前NativeId===PauseNativeId"), 1);

    // Closing the policy stops both components without touching them: the enabling below adds no
    // request.
    limit->open = false;
    pause.SetActive(false);
    pause.SetActive(true);
    EXPECT_EQ(Requests(kBanner), 2) << "every request still passes the policy";
    EXPECT_EQ(Requests("Pause原生"), 1);
}

TEST_F(AdPlacementTest, LoopComponentsStartOnceAndStopThroughTheManagersFlags) {
    struct Case {
        const char* name;
        // A reference to the manager's own flag, so each check reads its current value rather than
        // a copy from when the table was built.
        bool& running;
        std::function<void(SceneObject&)> addStarter, addOnEnable, addCancel;
        const char* request;
        const char* alreadyRunning;
        const char* alreadyStopped;
        const char* cancelled;
    } cases[] = {
        {"banner", AdMgr::HasLoopBanner, [](SceneObject& o) { o.AddComponent<LoopBannerStarter>(); },
         [](SceneObject& o) { o.AddComponent<LoopBannerOnEnable>(); },
         [](SceneObject& o) { o.AddComponent<LoopBannerCancel>(); }, kBanner, "已经启动Loop Banner了",
         "已经停止了Loop Banner", "CancelLoopBanner"},
        {"native", AdMgr::HasLoopNative, [](SceneObject& o) { o.AddComponent<LoopNativeStarter>(); },
         [](SceneObject& o) { o.AddComponent<LoopNativeOnEnable>(); },
         [](SceneObject& o) { o.AddComponent<LoopNativeCancel>(); }, kLoopNative, "已经启动LoopNative了",
         "已经停止了Loop Native", "CancelLoopNative"},
    };
    StartAds();
    for (const auto& c : cases) {
        // Request counts below start from zero for each kind of loop.
        log.Clear();
        SceneObject& idle = Window("Menu");
        // Cancelling before anything runs must take the "already stopped" path, which the two log
        // checks tell apart from a real cancel.
        c.addCancel(idle);
        Step();
        EXPECT_TRUE(log.Contains(c.alreadyStopped)) << c.name << "\n" << log.Dump();
        EXPECT_FALSE(log.Contains(c.cancelled)) << c.name << ": nothing runs, nothing to cancel";

        SceneObject& shop = Window("Shop");
        c.addOnEnable(shop);
        // Checked before any frame is stepped: enabling the component sets the flag immediately,
        // which is why reopening the window cannot start a second loop.
        EXPECT_TRUE(c.running) << c.name;
        shop.SetActive(false);
        shop.SetActive(true);
        Step();
        EXPECT_EQ(Requests(c.request), 1) << c.name << ": opened twice while the loop runs, started once";

        c.addStarter(Window("Stage"));
        Step();
        EXPECT_TRUE(log.Contains(c.alreadyRunning)) << c.name;
        EXPECT_EQ(Requests(c.request), 1) << c.name;
        // Thirty seconds bring one further request, 2 in total. Had the second starter begun its
        // own loop, there would be more.
        Advance(30.0f);
        EXPECT_EQ(Requests(c.request), 2) << c.name << ": the loop's next request";

        c.addCancel(Window("Result"));
        Step();
        EXPECT_FALSE(c.running) << c.name;
        EXPECT_TRUE(log.Contains(c.cancelled)) << c.name;
        // Twice the time that brought the last request, so a loop still running would raise the
        // count above 2.
        Advance(60.0f);
        EXPECT_EQ(Requests(c.request), 2) << c.name;

        c.addStarter(Window("NextStage"));
        Step();
        EXPECT_TRUE(c.running) << c.name << ": a stopped loop starts again";
        EXPECT_EQ(Requests(c.request), 3) << c.name;
        // Stops the loop again so that it does not run on into the next case.
        c.addCancel(Window("End"));
        Step();
    }
}

TEST_F(AdPlacementTest, ButtonsAndTogglesRequestOnTheirPlayersInput) {
    StartAds();
    SceneObject& banner = AddControl<Button>("BannerBtn", -450.0f);
    banner.AddComponent<BannerAdBtn>();
    SceneObject& native = AddControl<Button>("NativeBtn", -150.0f);
    // Setting the type after adding works here because the button reads it on the tap, unlike the
    // component that asks on enabling.
    native.AddComponent<NativeAdBtn>().nativeType = NativeType::Result;
    SceneObject& toggle = AddControl<Toggle>("NativeToggle", 150.0f);
    toggle.AddComponent<NativeAdToggle>();
    // Components without a control to listen to have to get through the frame below without
    // failing.
    SceneObject& bare = Window("NoButton");
    bare.AddComponent<BannerAdBtn>();
    bare.AddComponent<NativeAdBtn>();
    bare.AddComponent<NativeAdToggle>();
    // The components need this frame before the taps.
    Step();
    EXPECT_FALSE(bare.GetComponent<BannerAdBtn>()->currentBtn) << "no button: nothing to listen to";

    Tap(*banner.GetComponent<Button>());
    Tap(*banner.GetComponent<Button>());
    EXPECT_EQ(Requests(kBanner), 2);
    Tap(*native.GetComponent<Button>());
    EXPECT_EQ(Requests("Result原生 - 当前NativeId===ResultNativeId"), 1);

    auto& t = *toggle.GetComponent<Toggle>();
    // The toggle starts switched on, so the first tap turns it off and only the second one may
    // request.
    ASSERT_TRUE(t.IsOn());
    Tap(t);  // off
    EXPECT_EQ(Requests(kOtherNative), 0) << "switching off asks for nothing";
    Tap(t);  // on
    EXPECT_EQ(Requests(kOtherNative), 1);
}

TEST_F(AdPlacementTest, ShowAdHelperShowsItsKindAtItsMoment) {
    struct Case {
        AdType adType;
        WhenShow whenShow;
        const char* request;  ///< nullptr: nothing is ever requested
    } cases[] = {
        {AdType::Banner, WhenShow::OnButtonClick, kBanner},
        {AdType::Native, WhenShow::OnToggleChangeOn, kOtherNative},
        {AdType::Reward, WhenShow::OnEnable, "激励视频 - 当前RewardVideoId===RewardVideoId"},
        {AdType::Banner, WhenShow::OnDisable, kBanner},
        {AdType::Interstitial, WhenShow::OnButtonClick, nullptr},
        {AdType::Splash, WhenShow::OnEnable, nullptr},
        {AdType::cinema, WhenShow::OnToggleChangeOn, nullptr},
    };
    StartAds();
    for (const auto& c : cases) {
        const std::string what = std::string(EnumName(c.adType)) + " " + std::to_string(static_cast<int>(c.whenShow));
        // The helper is configured before it is created, as a scene sets its fields.
        SceneObject& o =
            c.whenShow == WhenShow::OnToggleChangeOn ? AddControl<Toggle>("Helper") : AddControl<Button>("Helper");
        // Inactive while it is configured. On an active object the helper would be enabled with
        // its default fields, and the OnEnable case would request the wrong kind or nothing.
        o.SetActive(false);
        auto& helper = o.AddComponent<ShowAdHelper>();
        helper.adType = c.adType;
        helper.whenShow = c.whenShow;
        // Cleared before the activation, so that a request made on enabling is counted.
        log.Clear();
        o.SetActive(true);
        Step();
        // Controls are tapped in every case, even where the helper waits for enabling or
        // disabling, so a helper that reacts to the wrong moment gives too many requests.
        if (auto* b = o.GetComponent<Button>()) {
            Tap(*b);
            Tap(*b);
        } else {
            auto& t = *o.GetComponent<Toggle>();
            Tap(t);  // off: nothing
            Tap(t);  // on
        }
        // Comes before the count because the OnDisable case requests here.
        o.SetActive(false);
        // Two taps give two requests for the button moment. One enabling, one disabling or one
        // switch to on gives one.
        const int expected = c.request ? (c.whenShow == WhenShow::OnButtonClick ? 2 : 1) : 0;
        // Without an expected kind only the common prefix is searched, so a request of any kind
        // makes the count nonzero.
        EXPECT_EQ(log.Count(std::string("请求调用") + (c.request ? c.request : "")), expected) << what << "\n"
                                                                                               << log.Dump();
        // The next helper is placed at the same spot, and this one must not take its taps.
        DestroyImmediate(o);
    }
}

TEST_F(AdPlacementTest, RewardButtonIsDecidedWhenItStarts) {
    StartAds();
    limit->open = false;  // the treasure gate is closed when the scene comes up
    SceneObject& closed = AddControl<Button>("Closed", -200.0f);
    closed.AddComponent<RewardAdBtn>();
    // The button starts in this frame and reads the gate while it is closed. Opening the gate
    // before this step would give a working button.
    Step();
    limit->open = true;
    Tap(*closed.GetComponent<Button>());
    EXPECT_EQ(Requests(kReward), 0) << "inert for this scene even after the gate opens";

    // A second button, started with the gate open, shows that the first one was held back by its
    // start and not by the tap or the manager.
    SceneObject& open = AddControl<Button>("Open", 200.0f);
    open.AddComponent<RewardAdBtn>();
    Step();
    Tap(*open.GetComponent<Button>());
    EXPECT_EQ(Requests("激励视频 - 当前RewardVideoId===RewardVideoId"), 1);
}

// One platform and what three clicks on it lead to: a single loop, or a separate request per
// click.
struct LoopButtonCase {
    Platform platform;
    int requestsAfterThreeClicks;
    bool loops;
};

// WithParamInterface adds GetParam to the existing fixture, so the parameterised tests keep its
// helpers.
class LoopBannerBtnTest : public AdPlacementTest, public ::testing::WithParamInterface<LoopButtonCase> {};

TEST_P(LoopBannerBtnTest, StartsTheLoopOnceOrAsksEveryClickOnTheTestBuilds) {
    const LoopButtonCase& c = GetParam();
    AdMgr& ads = StartAds(c.platform);
    // Drops whatever starting the ads has logged, so only the clicks count.
    log.Clear();
    SceneObject& o = AddControl<Button>("LoopBtn");
    o.AddComponent<LoopBannerBtn>();
    Step();
    // Where loops run, the first click starts one and the other two only log that it is running:
    // one request and two lines. On the two test builds each click makes its own request and no
    // flag is set.
    for (int i = 0; i < 3; ++i) Tap(*o.GetComponent<Button>());
    EXPECT_EQ(Requests(kBanner), c.requestsAfterThreeClicks);
    EXPECT_EQ(AdMgr::HasLoopBanner, c.loops);
    EXPECT_EQ(LoopBannerBtn::hasLoop, c.loops);
    EXPECT_EQ(log.Count("已经启动Loop Banner了"), c.loops ? 2 : 0);
    if (c.loops) {
        // The manager clears its flag but LoopBannerBtn::hasLoop stays true, so the next tap makes
        // no request and the count remains 1.
        ads.CancelLoopBanner();
        Tap(*o.GetComponent<Button>());
        EXPECT_FALSE(AdMgr::HasLoopBanner) << "the button's own flag stays: no restart after a cancel";
        EXPECT_EQ(Requests(kBanner), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, LoopBannerBtnTest,
                         ::testing::Values(LoopButtonCase{Platform::HuaweiApkTest, 3, false},
                                           LoopButtonCase{Platform::HuaweiRpkTest, 3, false},
                                           LoopButtonCase{Platform::Editor, 1, true}),
                         [](const auto& info) { return std::string(EnumName(info.param.platform)); });

// The test builds expect 3 requests, one per enabling. The editor expects none, because there the
// component requests nothing.
struct ReviewBannerCase {
    Platform platform;
    int requests;  ///< after the three enablings before a banner is reported
};

class ReviewBannerTest : public AdPlacementTest, public ::testing::WithParamInterface<ReviewBannerCase> {};

TEST_P(ReviewBannerTest, GoesStraightToTheAdapterOnTheTestBuildsUntilOneIsShown) {
    const ReviewBannerCase& c = GetParam();
    StartAds(c.platform);
    // Closed on purpose: a request that went through the policy would be refused, so the counts
    // below can only come from calls that bypass it.
    limit->open = false;
    log.Clear();
    SceneObject& o = Window("ReviewBanner");
    o.AddComponent<TestBannerAdOnEnable>();
    Step();
    // Adding the component was the first enabling, and two rounds of off and on make three.
    for (int i = 0; i < 2; ++i) o.SetActive(false), o.SetActive(true);
    EXPECT_EQ(Requests(kBanner), c.requests);
    EXPECT_EQ(limit->asked, 0) << "the policy is not asked";

    // Reports a banner as shown through the manager's event. The component's static flag must
    // follow on all three platforms, even where it requested nothing.
    AdMgr::InvokeOnBannerShow();
    EXPECT_TRUE(TestBannerAdOnEnable::hasShow);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(Requests(kBanner), c.requests) << "a banner was shown once, none more";
    // The event belongs to AdMgr and outlives the component, so a handler left behind would be
    // called on a destroyed object.
    DestroyImmediate(o);
    EXPECT_FALSE(AdMgr::OnBannerShow.HasSubscribers()) << "left the event when destroyed";
}

INSTANTIATE_TEST_SUITE_P(Platforms, ReviewBannerTest,
                         ::testing::Values(ReviewBannerCase{Platform::HuaweiRpkTest, 3},
                                           ReviewBannerCase{Platform::HuaweiApkTest, 3},
                                           ReviewBannerCase{Platform::Editor, 0}),
                         [](const auto& info) { return std::string(EnumName(info.param.platform)); });

}  // namespace
