// The command-line switches of the simulated host, the device-id helper, and the JSON form
// of the quick-game and HarmonyOS records.

#include <gtest/gtest.h>

#include <regex>

#include "engine/json/Json.h"
#include "framework/ads/AdSdkTable.h"
#include "framework/ads/GameBehaviorMgr.h"
#include "framework/ads/PlatformMessage.h"
#include "framework/platform/AdSignals.h"
#include "framework/platform/HuaweiDeviceHelper.h"
#include "framework/platform/HwApkSdk.h"
#include "framework/platform/HwWasmRecords.h"
#include "framework/platform/SimulatedHostArgs.h"
#include "tests/framework/platform/PlatformFixture.h"

namespace platform_test {
namespace {

using engine::android::AndroidHost;
using SimulatedHost = ZEM::SimulatedBridgeHost;
using namespace ZEM::AdFrame;

// Checks the start-up switches that install a simulated host and select the platform, the
// hand-over of a test OAID to the telemetry manager, and the JSON text of the platform records.
// The switches change the shared ad parameter, so they have to be applied before AdMgr::Instance()
// picks an adapter from it. The record tests compare complete JSON strings, which pins member
// order and defaults together.
class PlatformServicesTest : public PlatformFixture {
protected:
    // The vector is taken by value because a program name is put in front, in the place argv[0]
    // has on a real command line.
    bool Apply(std::vector<const char*> args, std::string* error) {
        args.insert(args.begin(), "zem_game");
        return ZEM::ApplySimulatedHostArgs(static_cast<int>(args.size()), args.data(), error);
    }
};

TEST_F(PlatformServicesTest, CommandLineInstallsTheHostAndSetsThePlatformBeforeTheManagerStarts) {
    WriteAsset(Params());
    std::string error;
    // Both spellings are used: the value as the next argument, and the value after an equals sign.
    // The second value contains equals signs itself, so only the first one separates the switch
    // from its value. The unrelated --headless is passed over.
    ASSERT_TRUE(Apply({"--headless", "--platform", "HuaweiApk", "--android-sim=channel=3,login=0"}, &error)) << error;
    auto* host = dynamic_cast<SimulatedHost*>(AndroidHost::CurrentActivity());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Config().channel, 3);
    EXPECT_EQ(AdMgr::GetStaticAdParam()->platform, Platform::HuaweiApk);

    // The adapter is chosen here from the platform set above, and the host's channel 3 ends up in
    // mChannel. From now on a platform switch is refused, as the end of the test shows.
    AdMgr::Instance();
    EXPECT_NE(dynamic_cast<HwApkSdk*>(AdMgr::CurSdk.Get()), nullptr);
    EXPECT_EQ(ZEM::PlatformMessage::mChannel, 3);
    AdMgr::CurSdk->Login();
    Step(4);
    EXPECT_EQ(loginFail, 1) << "the login answer 0 fails";

    EXPECT_FALSE(Apply({"--platform", "OppoApk"}, &error));
    EXPECT_NE(error.find("the ad manager has started already"), std::string::npos) << error;
}

TEST_F(PlatformServicesTest, CommandLineRejectsBadValuesAndChangesNothing) {
    WriteAsset(Params());
    // The rows cover an unknown name, a number that is no platform, a missing value, a non-numeric
    // channel, an unknown setting and a negative delay. In the last row --platform=6 is valid by
    // itself, yet it must not take effect, so everything is checked before anything is applied.
    const std::vector<std::vector<const char*>> bad = {
        {"--platform", "Nowhere"},      {"--platform", "42"},          {"--platform"},
        {"--android-sim", "channel=x"}, {"--android-sim", "volume=3"}, {"--platform=6", "--android-sim=delay=-1"},
    };
    // There is no restart between rows, so a change leaking from one row would also fail the rows
    // after it.
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front());
        std::string error;
        EXPECT_FALSE(Apply(args, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(AndroidHost::CurrentActivity(), nullptr);
        EXPECT_EQ(AdMgr::GetStaticAdParam()->platform, Platform::Editor);
    }
    std::string error;
    // A platform can be given by number, as here where 6 selects HuaweiApk, or by name, including
    // the Chinese one below.
    EXPECT_TRUE(Apply({"--platform=6"}, &error)) << error;
    EXPECT_EQ(AdMgr::GetStaticAdParam()->platform, Platform::HuaweiApk);
    EXPECT_TRUE(Apply({"--platform", "直播链接"}, &error)) << error;
    EXPECT_EQ(AdMgr::GetStaticAdParam()->platform, Platform::LiveStreamLink);
    EXPECT_TRUE(Apply({"--seconds", "3"}, &error)) << "no switch: nothing to do";
}

/// A telemetry manager that takes the OAID by name, as the host delivers it.
class OaidReceiver : public ZEM::GameBehaviorMgr {
public:
    // Links the text "ReceiveOaid" to the method, so that a call made by name can find it.
    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("ReceiveOaid", &OaidReceiver::ReceiveOaid);
    }
    void ReceiveOaid(const std::string& oaid) { received.push_back(oaid); }
    std::vector<std::string> received;
};

TEST_F(PlatformServicesTest, DeviceHelperHandsATestOaidToTheTelemetryManager) {
    // Without a manager the helper still returns an id and only warns that there was nobody to
    // hand it to.
    std::string orphan = ZEM::HuaweiDeviceHelper::GetOAID();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no telemetry manager"));

    auto& telemetry = engine::SceneObject::Create("GameBehaviorMgr").AddComponent<OaidReceiver>();
    ZEM::HuaweiDeviceHelper::GetQGOaid();
    ZEM::HuaweiDeviceHelper::GetOAID();
    // Both calls must have delivered before the elements are indexed below.
    ASSERT_EQ(telemetry.received.size(), 2u);
    const std::regex form("test_oaid_[0-9a-f]{16}");
    for (const std::string& oaid : {orphan, telemetry.received[0], telemetry.received[1]})
        EXPECT_TRUE(std::regex_match(oaid, form)) << oaid;
    // Each call makes a new id, so callers cannot expect a stable value from this helper.
    EXPECT_NE(telemetry.received[0], telemetry.received[1]);
}

// Enums are written as numbers: the default error result carries _callbackType 1, and a 0 read
// back below becomes SUCCESS.
TEST_F(PlatformServicesTest, PlatformRecordsConvertToAndFromJson) {
    EXPECT_EQ(engine::json::ToJson(Advertisement{}),
              R"({"adType":0,"uniqueId":"","rewarded":false,"shown":false,"clicked":false,)"
              R"("rewardVerifyConfig":{"customData":"","userId":""},"isFullScreen":true})");
    EXPECT_EQ(engine::json::ToJson(AdOptions{}),
              R"({"tagForChildProtection":-1,"adContentClassification":"A","nonPersonalizedAd":0,"totalDuration":0,)"
              R"("placementAdCountDownDesc":"","allowMobileTraffic":1,"tagForUnderAgeOfPromise":-1})");
    EXPECT_EQ(engine::json::ToJson(AdRequestParams{}),
              R"({"adId":"","adType":0,"adCount":1,"adWidth":360,"adHeight":57,"adSearchKeyword":"",)"
              R"("isPreload":false,"enableDirectReturnVideoAd":false,"oaid":""})");
    EXPECT_EQ(AdDisplayOptions{}.refreshTime, 30000);
    EXPECT_EQ(ThirdUserInfo{}.thirdOpenId, "testPlayerThirdId");
    EXPECT_EQ(engine::json::ToJson(HWWASM::CustomNativeAdErrorCallbackResult{}),
              R"({"_callbackId":"","_callbackType":1,"errCode":0,"errMsg":""})");

    AdsLoadSignal load;
    ASSERT_TRUE(engine::json::FromJson(
        R"({"code":"E1","message":"m","ads":[{"adType":7,"uniqueId":"u","rewarded":true,"rewardVerifyConfig":{"userId":"p"}}]})",
        load));
    // The non-empty code "E1" marks this signal as failed even though it also carries an ad; a
    // default LoginSignal has no error.
    EXPECT_TRUE(load.hasError());
    EXPECT_EQ(load.Identify(), "ZEM::AdFrame::AdsLoadSignal");
    ASSERT_EQ(load.ads.size(), 1u);
    // The nested object gives only userId, so reading has to fill a record member by member
    // instead of requiring all of them.
    EXPECT_EQ(load.ads[0].rewardVerifyConfig.userId, "p");
    EXPECT_TRUE(load.ads[0].isFullScreen) << "absent members keep their defaults";
    EXPECT_FALSE(LoginSignal{}.hasError());

    HWWASM::CustomNativeAdSuccessCallbackResult success;
    ASSERT_TRUE(engine::json::FromJson(
        R"({"_callbackId":"7","_callbackType":0,"adList":[{"adId":"a","imgUrlList":["x","y"],"creativeType":3}]})",
        success));
    EXPECT_EQ(success._callbackType, HWWASM::CustomNativeAdCallbackType::SUCCESS);
    ASSERT_EQ(success.adList.size(), 1u);
    EXPECT_EQ(success.adList[0].imgUrlList, (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace platform_test
