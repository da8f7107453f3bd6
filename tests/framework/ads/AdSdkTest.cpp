// The base adapter and the editor adapter on their own.

#include <gtest/gtest.h>

#include "engine/android/AndroidHost.h"
#include "engine/android/SimulatedHost.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/EditorSdk.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace ZEM::AdFrame;

// Calls the two adapters directly on a freshly created scene object and judges them by their
// public fields, the log and the callbacks that fire. The base adapter only records the current ad
// unit and logs the request, while the editor adapter also completes logins and rewards within the
// call itself. In each test OnInit comes before the first ad request.
class AdSdkTest : public testing_support::EngineFixture {};

TEST_F(AdSdkTest, InitCopiesTheUnitsAndNotesTheOrientation) {
    AdParam p;
    p.AppId = "app-1";
    p.OtherNativeId = "other-1";
    // A square screen counts as landscape: 1080x1080 expects false, so portrait needs a height
    // strictly greater than the width, as in 1080x1920.
    struct Case {
        int w, h;
        bool portrait;
    } cases[] = {{1920, 1080, false}, {1080, 1080, false}, {1080, 1920, true}};
    for (const auto& c : cases) {
        engine::Device::SetScreenSize(c.w, c.h);
        auto& sdk = engine::SceneObject::Create("sdk").AddComponent<AdSdk>();
        sdk.OnInit(p);
        EXPECT_EQ(sdk.isPortrait, c.portrait) << c.w << "x" << c.h;
        EXPECT_EQ(sdk.appId, "app-1");
        EXPECT_EQ(sdk.OtherNativeId, "other-1");
        ASSERT_TRUE(sdk.adParam);
        EXPECT_EQ(sdk.adParam->AppId, "app-1");
    }
}

TEST_F(AdSdkTest, BaseRecordsAndLogsButNeverGrants) {
    auto& sdk = engine::SceneObject::Create("sdk").AddComponent<AdSdk>();
    sdk.OnInit(AdParam{});
    sdk.ShowNativeAd(NativeType::Loop);
    // Untouched parameters hold their own field name as the id, so this text shows that a Loop
    // request uses the OtherNativeId unit.
    EXPECT_EQ(sdk.curNativeId, "OtherNativeId");
    EXPECT_TRUE(log.Contains("请求调用Loop原生 - 当前NativeId===OtherNativeId"));
    sdk.ShowBannerAd();
    EXPECT_EQ(sdk.curBannerId, "BannerId");
    bool granted = false;
    sdk.Reward([&] { granted = true; });
    EXPECT_FALSE(granted);
    int logins = 0;
    AdMgr::OnLoginSuccess.Add([&] { ++logins; });
    sdk.Login();
    EXPECT_EQ(logins, 0);
}

TEST_F(AdSdkTest, EditorLogsInAtEveryCallAndGrantsAtOnce) {
    auto& sdk = engine::SceneObject::Create("sdk").AddComponent<EditorSdk>();
    sdk.OnInit(AdParam{});
    sdk.Login();  // no subscriber yet: nothing to raise
    int logins = 0;
    AdMgr::OnLoginSuccess.Add([&] { ++logins; });
    sdk.Login();
    sdk.Login();
    EXPECT_EQ(logins, 2);
    // The flag stays false after successful logins, so it cannot be used to tell whether the
    // player is logged in.
    EXPECT_FALSE(sdk.LoginSuccess);

    sdk.Reward({});  // no callback: only the log
    EXPECT_EQ(log.Count("请求调用激励视频 - 当前RewardVideoId===RewardVideoId"), 1);
    int granted = 0;
    sdk.Reward([&] { ++granted; });
    EXPECT_EQ(granted, 1);
}

TEST_F(AdSdkTest, EditorVibratesThroughTheHostWhenThereIsOneAndTheDeviceOtherwise) {
    std::vector<int64_t> deviceVibrations;
    engine::Device::SetVibrateHook([&](int64_t ms) { deviceVibrations.push_back(ms); });
    auto& sdk = engine::SceneObject::Create("sdk").AddComponent<EditorSdk>();

    auto host = std::make_shared<engine::android::SimulatedHost>();
    engine::android::AndroidHost::Install(host);
    sdk.Vibrate(40);
    EXPECT_EQ(host->Vibrations(), std::vector<int64_t>{40});
    EXPECT_TRUE(deviceVibrations.empty());
    EXPECT_FALSE(log.Contains("currentActivity is null"));

    // The local pointer keeps the removed host alive, so its record can still be read: it stays at
    // 40 while 25 reaches the device hook.
    engine::android::AndroidHost::Install(nullptr);
    sdk.Vibrate(25);
    EXPECT_EQ(host->Vibrations(), std::vector<int64_t>{40});
    EXPECT_EQ(deviceVibrations, std::vector<int64_t>{25});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ZEM_Ad_Frame Vibrate: currentActivity is null"));
    // The hook holds a reference to the local vector, so it must be cleared before the vector goes
    // out of scope.
    engine::Device::SetVibrateHook({});
}

}  // namespace
