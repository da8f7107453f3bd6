// The ad manager: creation on demand, a second manager, initialisation failures, gating by
// placement, the loops on the game clock, the adapter and policy tables, telemetry.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/prefs/Settings.h"
#include "framework/adlimit/NormalAdLimit.h"
#include "framework/adlimit/VekAdLimit.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/AdSdkTable.h"
#include "framework/ads/EditorSdk.h"
#include "framework/ads/GameBehaviorMgr.h"
#include "tests/framework/ads/AdTestSupport.h"

namespace {

using namespace ZEM::AdFrame;

/// A policy that allows everything and counts which answers were asked.
class SpyLimit : public AdLimit {
public:
    // The comma operator counts the question first and then answers true. Since this policy
    // refuses nothing, a request that fails to reach the adapter was stopped somewhere else.
    bool CanShowBanner() override { return ++banner, true; }
    bool CanShowOtherNative() override { return ++other, true; }
    bool CanShowPauseAndResultNative() override { return ++pauseResult, true; }
    bool CanShowLoopNative() override { return ++loop, true; }
    bool CanShowTreasure() override { return ++treasure, true; }
    // One counter for each gate shows which question was asked, not just that some question was.
    int banner = 0, other = 0, pauseResult = 0, loop = 0, treasure = 0;
};

// The manager keeps its state in statics such as hasInit, CurSdk and CurLimit. Tests that start
// several managers in a row therefore reset the process state, set the clock source again and
// write a new asset before each start.
class AdMgrTest : public ads_test::AdsFixture {
protected:
    // Call this before AdMgr::Instance(), because initialisation keeps a policy that is already
    // set. The spy sits on its own object, so destroying the manager does not remove it, and a
    // test that loops has to destroy it as well.
    SpyLimit& Spy() {
        auto& spy = engine::SceneObject::Create("spy").AddComponent<SpyLimit>();
        AdMgr::CurLimit = &spy;
        return spy;
    }
};

TEST_F(AdMgrTest, InstanceIsCreatedOnDemandOnceAndSurvivesSceneLoads) {
    WriteAsset(Params());
    ASSERT_EQ(engine::FindObjectOfType<AdMgr>(), nullptr);
    EXPECT_FALSE(AdMgr::hasInit);
    AdMgr* m = AdMgr::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Owner().Name(), "AdMgr");
    // Belonging to the survivor scene is what carries the manager through the scene load further
    // down.
    EXPECT_EQ(m->Owner().GetScene(), &engine->SurvivorScene());
    EXPECT_TRUE(AdMgr::hasInit);
    EXPECT_EQ(m->Platform, Platform::Editor);
    EXPECT_TRUE(log.Contains("==获取广告参数，当前广告参数==>测试游戏==当前平台==>Editor")) << log.Dump();
    ASSERT_TRUE(AdMgr::CurSdk);
    EXPECT_NE(dynamic_cast<EditorSdk*>(AdMgr::CurSdk.Get()), nullptr);
    // The adapter is a component on the manager's own object, so the two are destroyed together.
    EXPECT_EQ(&AdMgr::CurSdk->Owner(), &m->Owner());
    ASSERT_TRUE(AdMgr::CurLimit);
    EXPECT_NE(dynamic_cast<NormalAdLimit*>(AdMgr::CurLimit.Get()), nullptr);
    EXPECT_EQ(AdMgr::CurSdk->BannerId, "BannerId");
    EXPECT_EQ(m->GetAppName(), "测试游戏");

    EXPECT_EQ(AdMgr::Instance(), m);
    EXPECT_EQ(log.Count("==获取广告参数"), 1) << "initialised once";
    engine->SetBuildList({{"one", [] {}}, {"two", [] {}}});
    engine->LoadScene(1);
    Step();
    EXPECT_EQ(AdMgr::Instance(), m);
    EXPECT_EQ(engine::FindObjectsOfType<AdMgr>().size(), 1u);
}

TEST_F(AdMgrTest, ManagerPlacedInTheSceneIsTakenAndInitialisedByAdding) {
    WriteAsset(Params());
    // Instance is not called until hasInit has been checked, so the initialisation can only have
    // come from adding the component. The asset must already be written at this point.
    auto& placed = engine::SceneObject::Create("Placed").AddComponent<AdMgr>();
    EXPECT_TRUE(AdMgr::hasInit) << "adding the component initialises it";
    EXPECT_EQ(AdMgr::Instance(), &placed);
    EXPECT_EQ(log.Count("==获取广告参数"), 1);
}

TEST_F(AdMgrTest, SecondManagerIsLeftAloneAfterInitialisation) {
    WriteAsset(Params());
    AdMgr* first = AdMgr::Instance();
    // The reference turns false once its target is destroyed, which a raw pointer could not show.
    // The frame that follows gives a pending destruction time to happen.
    engine::Ref<AdMgr> late = &engine::SceneObject::Create("late").AddComponent<AdMgr>();
    Step();
    EXPECT_TRUE(late) << "initialisation has run: the new manager returns at once and stays";
    EXPECT_EQ(AdMgr::Instance(), first);
    EXPECT_EQ(log.Count("==获取广告参数"), 1);

    // The registered manager destroyed after all: Instance still answers a live manager,
    // which has no adapter or policy (they went with the first) and so requests nothing.
    engine::DestroyImmediate(first->Owner());
    AdMgr* next = AdMgr::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, late.Get()) << "the live manager of the scene is taken";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the initialised manager was destroyed"));
    // Clearing here leaves just the messages of the calls below for the last check.
    log.Clear();
    next->ShowBanner();
    EXPECT_FALSE(next->CanShowTreasure());
    EXPECT_FALSE(log.Contains("请求调用"));
}

TEST_F(AdMgrTest, MissingOrBrokenAssetLeavesTheManagerUninitialised) {
    // This manager is a plain temporary without an owner object, so the answer must not depend on
    // one.
    EXPECT_FALSE(AdMgr().CanShowTreasure()) << "no policy before initialisation";
    // The three cases are an asset that is not written at all, text that is not JSON, and valid
    // JSON whose list of sets is empty. All of them must end in the same uninitialised state.
    for (const char* content : {"", "{ not json", "{\"adParams\":[],\"currentParamIndex\":0}"}) {
        engine::ProcessState::ResetAll();
        engine::Clock::SetSource(clock);
        if (*content) WriteText("广告参数SO", content);
        log.Clear();
        AdMgr* m = AdMgr::Instance();
        ASSERT_NE(m, nullptr) << content;
        EXPECT_FALSE(AdMgr::hasInit);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "广告参数SO没找到==无法初始化广告参数")) << log.Dump();
        if (std::string(content).find("adParams") == std::string::npos) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "广告参数SO没找到")) << content;
        }
        EXPECT_FALSE(AdMgr::CurSdk);
        EXPECT_FALSE(AdMgr::CurLimit);
        EXPECT_FALSE(m->CanShowTreasure());
        // With neither adapter nor policy, every kind of request has to return quietly. The reward
        // callback fails the test if it runs, since a reward without an advertisement would be a
        // free one.
        m->ShowBanner();
        m->ShowNative(NativeType::Result, false);
        m->ShowReward([] { FAIL() << "no adapter, no reward"; });
        m->ShowSplash();
        EXPECT_FALSE(log.Contains("请求调用")) << log.Dump();
        EXPECT_EQ(m->GetAppName(), "");

        // Registered but not initialised: a second manager destroys itself.
        engine::Ref<AdMgr> second = &engine::SceneObject::Create("second").AddComponent<AdMgr>();
        // After a successful initialisation an extra manager stays. Here hasInit is still false
        // while the first manager is registered, so the newcomer is gone after one frame.
        Step();
        EXPECT_FALSE(second) << content;
        // The object is removed so that the next round does not find this manager in the scene.
        engine::DestroyImmediate(m->Owner());
    }
}

TEST_F(AdMgrTest, NativeRequestsAskTheGateOfTheirPlacement) {
    // The three numbers are the expected questions to each gate. Other on HuaweiRpkTest expects 0,
    // 0, 0 and no request: it is dropped before the policy is asked, while the same type on
    // HuaweiRpk asks once and goes through. Loop has a gate of its own but requests with
    // OtherNativeId.
    struct Case {
        Platform platform;
        NativeType type;
        int other, pauseResult, loop;
        const char* request;  ///< the adapter's log line, nullptr when nothing reaches it
    } cases[] = {
        {Platform::HuaweiRpkTest, NativeType::Other, 0, 0, 0, nullptr},
        {Platform::HuaweiRpkTest, NativeType::Result, 0, 1, 0, "请求调用Result原生 - 当前NativeId===ResultNativeId"},
        {Platform::HuaweiRpk, NativeType::Other, 1, 0, 0, "请求调用Other原生 - 当前NativeId===OtherNativeId"},
        {Platform::Editor, NativeType::Other, 1, 0, 0, "请求调用Other原生 - 当前NativeId===OtherNativeId"},
        {Platform::Editor, NativeType::Result, 0, 1, 0, "请求调用Result原生 - 当前NativeId===ResultNativeId"},
        {Platform::Editor, NativeType::Pause, 0, 1, 0, "请求调用Pause原生 - 当前NativeId===PauseNativeId"},
        {Platform::Editor, NativeType::Loop, 0, 0, 1, "请求调用Loop原生 - 当前NativeId===OtherNativeId"},
    };
    for (const auto& c : cases) {
        engine::ProcessState::ResetAll();
        engine::Clock::SetSource(clock);
        WriteAsset(Params([&](AdParam& p) { p.platform = c.platform; }));
        SpyLimit& spy = Spy();
        AdMgr* m = AdMgr::Instance();
        ASSERT_EQ(AdMgr::CurLimit.Get(), &spy) << "a policy set before initialisation is kept";
        // Messages from initialisation are dropped, so what is found below belongs to this one
        // request.
        log.Clear();
        m->ShowNative(c.type, false);
        const std::string what = std::string(EnumName(c.platform)) + " " + std::string(EnumName(c.type));
        // This line is expected in every case, including the one where nothing reaches the
        // adapter, so it records the call and not a shown advertisement.
        EXPECT_TRUE(log.Contains(std::string("ZEM_Ad_Frame ") + std::string(EnumName(c.type)) + " Native ")) << what;
        EXPECT_EQ(spy.other, c.other) << what;
        EXPECT_EQ(spy.pauseResult, c.pauseResult) << what;
        EXPECT_EQ(spy.loop, c.loop) << what;
        EXPECT_EQ(spy.banner, 0) << what;
        if (c.request)
            EXPECT_TRUE(log.Contains(c.request)) << what << "\n" << log.Dump();
        else
            EXPECT_FALSE(log.Contains("请求调用")) << what << "\n" << log.Dump();
        engine::DestroyImmediate(m->Owner());
        // The spy has its own object and outlives the manager, so it is destroyed separately
        // before the next round.
        engine::DestroyImmediate(spy.Owner());
    }
}

TEST_F(AdMgrTest, UngatedRequestsGoStraightToTheAdapter) {
    WriteAsset(Params());
    SpyLimit& spy = Spy();
    AdMgr* m = AdMgr::Instance();
    int rewarded = 0;
    m->ShowReward([&] { ++rewarded; });
    m->ShowInsert();
    m->ShowSplash();
    EXPECT_EQ(rewarded, 1) << "the editor adapter grants at once";
    EXPECT_TRUE(log.Contains("请求调用激励视频 - 当前RewardVideoId===RewardVideoId"));
    EXPECT_TRUE(log.Contains("请求调用插屏 - 当前InsertId===InsertId"));
    EXPECT_TRUE(log.Contains("请求调用开屏广告 - 当前SplashID===SplashId"));
    // The sum is 0 after a reward, an interstitial and a splash request, so none of them asked the
    // policy. The banner request at the end is the contrast: it asks once and then reaches the
    // adapter.
    EXPECT_EQ(spy.banner + spy.other + spy.pauseResult + spy.loop + spy.treasure, 0);
    EXPECT_TRUE(m->CanShowTreasure());
    EXPECT_EQ(spy.treasure, 1);
    m->ShowBanner();
    EXPECT_EQ(spy.banner, 1);
    EXPECT_TRUE(log.Contains("请求调用Banner - 当前BannerId===BannerId"));
}

TEST_F(AdMgrTest, LoopsRequestEveryThirtySecondsUntilCancelled) {
    WriteAsset(Params());  // dates past, Wednesday 10:00 with working-time blocking off: allowed
    AdMgr* m = AdMgr::Instance();
    m->LoopBanner();
    EXPECT_TRUE(AdMgr::HasLoopBanner);
    // The first request comes at the start, and 10 seconds is well before the second one at 30.
    Advance(10.0f);
    m->CancelLoopBanner();
    EXPECT_FALSE(AdMgr::HasLoopBanner);
    EXPECT_TRUE(log.Contains("CancelLoopBanner"));
    Advance(70.0f);
    // The 70 seconds after cancelling would have covered the runs at 30 and 60. A count of 1 shows
    // both that the loop began at once and that cancelling removed the later runs.
    EXPECT_EQ(log.Count("请求调用Banner - 当前BannerId==="), 1) << log.Dump();

    m->LoopNative();
    Advance(61.0f);  // requests at 0, 30 and 60 s
    EXPECT_EQ(log.Count("请求调用Loop原生 - 当前NativeId===OtherNativeId"), 3) << log.Dump();
    m->CancelLoopNative();
    EXPECT_TRUE(log.Contains("CancelLoopNative"));
    EXPECT_FALSE(AdMgr::HasLoopNative);
    // The next runs would fall at 90 and 120 seconds, and this advance goes to 122, so a loop that
    // was still alive would raise the count to 5.
    Advance(61.0f);
    EXPECT_EQ(log.Count("请求调用Loop原生"), 3);

    // Each run is gated at its moment: banners stop while the policy refuses them.
    AdLimit::BlackWhiteOpen = false;
    // The runs at 0 and 30 seconds are both refused, so the count stays at the 1 left from the
    // first loop.
    m->LoopBanner();
    Advance(31.0f);
    EXPECT_EQ(log.Count("请求调用Banner - 当前BannerId==="), 1);
    // A refusal skips the request but not the schedule: the call is still pending, so a later run
    // can show a banner once the policy allows it.
    EXPECT_TRUE(m->IsCallPending("LoopBanner"));
}

TEST_F(AdMgrTest, TelemetryComponentOnlyForBoughtTraffic) {
    for (PackType pack : {PackType::Normal, PackType::BoughtTraffic}) {
        engine::ProcessState::ResetAll();
        engine::Clock::SetSource(clock);
        WriteAsset(Params([&](AdParam& p) { p.PackType = pack; }));
        AdMgr* m = AdMgr::Instance();
        EXPECT_EQ(AdMgr::CurPackType, pack);
        // One comparison covers both directions: the component must be there for bought traffic
        // and absent for a normal pack.
        EXPECT_EQ(m->GetComponent<ZEM::GameBehaviorMgr>() != nullptr, pack == PackType::BoughtTraffic)
            << EnumName(pack);
        engine::DestroyImmediate(m->Owner());
    }
}

// Nothing is overridden, because the test needs just a distinct type whose name it can recognise.
class HostAdapter : public AdSdk {};

TEST_F(AdMgrTest, AdapterTableServesEveryPlatform) {
    // Several platforms share an adapter, such as HuaweiRpk and HuaweiRpkTest. The last row uses
    // 42, a number outside the enum, and expects the editor adapter instead of a failed start.
    struct Case {
        Platform platform;
        const char* adapter;  ///< nullptr: an Android host build without a registered adapter
    } cases[] = {
        {Platform::VivoRpk, "VivoRpkSdk"},
        {Platform::VivoApk, nullptr},
        {Platform::OppoRpk, "OppoRpkSdk"},
        {Platform::OppoApk, nullptr},
        {Platform::HuaweiRpk, "HwRpkSdk"},
        {Platform::HuaweiRpkTest, "HwRpkSdk"},
        {Platform::HuaweiApk, nullptr},
        {Platform::HuaweiApkTest, nullptr},
        {Platform::XiaomiRpk, "XmRpkSdk"},
        {Platform::XiaomiApk, nullptr},
        {Platform::Kuaishou, "KwaiSdk"},
        {Platform::HonorRpk, "HonorRpkSdk"},
        {Platform::HonorApk, nullptr},
        {Platform::TT, "TTSdk"},
        {Platform::LiveStreamLink, "EditorSdk"},
        {Platform::Ohos, "OhosSdk"},
        {Platform::OhosTestId, "OhosSdk"},
        {Platform::Wx, "WxSdk"},
        {Platform::Blibli, "BlibliSdk"},
        {Platform::Editor, "EditorSdk"},
        {static_cast<Platform>(42), "EditorSdk"},
    };
    for (const auto& c : cases) {
        engine::ProcessState::ResetAll();
        engine::Clock::SetSource(clock);
        WriteAsset(Params([&](AdParam& p) { p.platform = c.platform; }));
        log.Clear();
        AdMgr* m = AdMgr::Instance();
        const std::string what = engine::ToText(c.platform);
        EXPECT_TRUE(AdMgr::hasInit) << what;
        EXPECT_TRUE(AdMgr::CurLimit) << what << ": the policy is there even without an adapter";
        // A missing adapter is not a failed initialisation: hasInit is true and the policy exists,
        // but CurSdk is empty and an error names the platform.
        if (c.adapter) {
            ASSERT_TRUE(AdMgr::CurSdk) << what;
            // Comparing type names keeps the table readable and spares this test the header of
            // each adapter.
            EXPECT_EQ(AdMgr::CurSdk->TypeName(), c.adapter) << what;
        } else {
            EXPECT_FALSE(AdMgr::CurSdk) << what;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No SDK adapter for the platform " + what)) << log.Dump();
            m->ShowBanner();  // logged and dropped, no crash
        }
        engine::DestroyImmediate(m->Owner());
    }

    // A row registered by the Android host layer serves its platform.
    AdSdkTable::Register<HostAdapter>(Platform::HuaweiApk);
    // The reset comes after the registration on purpose: the row has to outlast it for the lookup
    // below to find HostAdapter.
    engine::ProcessState::ResetAll();
    engine::Clock::SetSource(clock);
    WriteAsset(Params([](AdParam& p) { p.platform = Platform::HuaweiApk; }));
    AdMgr::Instance();
    ASSERT_TRUE(AdMgr::CurSdk);
    EXPECT_EQ(AdMgr::CurSdk->TypeName(), "HostAdapter");
    // Since the row outlasts a reset, it is taken out by hand. Otherwise a later test that expects
    // HuaweiApk to have no adapter would find this one.
    AdSdkTable::Unregister(Platform::HuaweiApk);
}

TEST_F(AdMgrTest, TheBlockingRuleOfTheParametersChoosesThePolicy) {
    WriteAsset(Params([](AdParam& p) { p.AdLimitType = AdLimitType::VekSwitch; }));
    AdMgr::Instance();
    EXPECT_EQ(AdMgr::AdLimitType, AdLimitType::VekSwitch);
    // No policy was set beforehand, so the one found here was picked by initialisation from the
    // AdLimitType of the asset.
    EXPECT_NE(dynamic_cast<VekAdLimit*>(AdMgr::CurLimit.Get()), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "VekSwitch")) << log.Dump();
}

TEST_F(AdMgrTest, VibrationFollowsTheSwitchAndEventsRaiseOnlyWithSubscribers) {
    WriteAsset(Params());
    AdMgr* m = AdMgr::Instance();
    std::vector<int64_t> vibrations;
    // The hook writes to a local vector by reference, so it is replaced with an empty one before
    // the vector goes out of scope.
    engine::Device::SetVibrateHook([&](int64_t ms) { vibrations.push_back(ms); });
    m->Vibrate(40);
    EXPECT_EQ(vibrations, std::vector<int64_t>{40});
    // The missing activity is logged as an error, yet the hook still received the 40 milliseconds.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Vibrate: currentActivity is null"));
    engine::Settings::SetInt(AdMgr::VirbeToggleKey, 0);
    // LoadData takes the stored setting into VirbeToggleIsOn, the switch that Vibrate follows, so
    // it is called after the key is written.
    m->LoadData();
    EXPECT_FALSE(AdMgr::VirbeToggleIsOn);
    m->Vibrate(40);
    EXPECT_EQ(vibrations.size(), 1u);
    engine::Device::SetVibrateHook({});

    int shown = 0;
    AdMgr::InvokeOnBannerShow();  // nobody listens: nothing happens
    // The id returned by Add is what Remove needs later. The handler holds a reference to a local
    // counter and must be gone before the test ends.
    auto id = AdMgr::OnBannerShow.Add([&] { ++shown; });
    AdMgr::InvokeOnBannerShow();
    AdMgr::InvokeOnBannerClose();
    AdMgr::OnBannerShow.Remove(id);
    AdMgr::InvokeOnBannerShow();
    // The show event is raised three times: before subscribing, while subscribed and after
    // removal. Only the middle one counts, and the close event does not reach this handler, which
    // leaves 1.
    EXPECT_EQ(shown, 1);
}

}  // namespace
