// The login chain with the simulated host, for the base Android adapter and the Huawei,
// Xiaomi and Honor variants, on every channel the stores use, with success and with a failure
// at each step; then the retries.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/base/TextForm.h"
#include "framework/platform/HonorApkSdk.h"
#include "framework/platform/HwApkSdk.h"
#include "framework/platform/XmApkSdk.h"
#include "tests/framework/platform/PlatformFixture.h"

namespace platform_test {
namespace {

using SimulatedHost = ZEM::SimulatedBridgeHost;

struct Store {
    Platform platform;
    bool reportsFailures;  ///< a store variant (toast and OnLoginFail) rather than the silent base
};

const Store kStores[] = {
    {Platform::OppoApk, false},
    {Platform::HuaweiApk, true},
    {Platform::XiaomiApk, true},
    {Platform::HonorApk, true},
};

/// Host message ids after the parameter set (message 95).
std::vector<int> AfterInit(const SimulatedHost& host) {
    auto ids = host.ReceivedIds();
    if (!ids.empty() && ids.front() == 95) ids.erase(ids.begin());
    return ids;
}

class LoginChainTest : public PlatformFixture {};

TEST_F(LoginChainTest, EveryChannelSucceedsOrStopsAtTheFailingStep) {
    const std::map<int, std::string> kFailConfig = {{0, ""}, {1, ",adinit=0"}, {2, ",gamecenter=0"}, {7, ",login=0"}};
    const std::map<int, std::string> kFailToast = {{1, "初始化失败"}, {2, "游戏中心初始化失败"}, {7, "登录失败"}};
    for (const Store& store : kStores) {
        for (int channel : {0, 1, 2, 3, 5, 6}) {
            for (auto& [failAt, failConfig] : kFailConfig) {
                SCOPED_TRACE(
                    engine::Format("platform {0}, channel {1}, failing event {2}", store.platform, channel, failAt));
                Restart();

                SimulatedHost& host = InstallHost("channel=" + std::to_string(channel) + failConfig);
                StartAndroid(store.platform).Login();
                Step(6);

                // What the chain must have done: without a channel it completes at once; the
                // Huawei and Xiaomi channels log in separately; a failing answer ends it.
                const bool separateLogin = channel == 3 || channel == 5;
                std::vector<int> expectedIds;
                int failed = 0;
                if (channel != 0) {
                    expectedIds.push_back(100 * channel + 1);
                    if (failAt == 1) failed = 1;
                    if (!failed) expectedIds.push_back(100 * channel + 2);
                    if (!failed && failAt == 2) failed = 2;
                    if (!failed && separateLogin) expectedIds.push_back(100 * channel + 7);
                    if (!failed && separateLogin && failAt == 7) failed = 7;
                }
                EXPECT_EQ(AfterInit(host), expectedIds);
                EXPECT_EQ(loginSuccess, !failed && separateLogin ? 1 : 0);
                EXPECT_EQ(gameCenter, !failed && !separateLogin ? std::vector<int>{1} : std::vector<int>{});
                if (store.reportsFailures && failed) {
                    EXPECT_EQ(loginFail, 1);
                    EXPECT_EQ(Toasts(), std::vector<std::string>{kFailToast.at(failed)});
                } else {
                    EXPECT_EQ(loginFail, 0);
                    EXPECT_TRUE(Toasts().empty());
                }
                if (separateLogin && !failed) {
                    EXPECT_EQ(host.Received().back().payload, std::optional<std::string>("Platform Login"));
                }
            }
        }
    }
}

TEST_F(LoginChainTest, RetriesAfterAFailure) {
    struct Case {
        Platform platform;
        int channel;
        std::string failing;        ///< the host's failing answer
        std::vector<int> retryIds;  ///< what LoginAgain sends
        std::optional<std::string> retryPayload;
        int successAfterRetry;  ///< OnLoginSuccess once the host answers 1 again
    };
    const Case cases[] = {
        // Huawei repeats the login step only, with its own payload.
        {Platform::HuaweiApk, 3, "login=0", {307}, "Hw Platform Login", 1},
        {Platform::HuaweiApkTest, 3, "adinit=0", {307}, "Hw Platform Login", 1},
        // Xiaomi runs the whole chain again, from advertising initialisation.
        {Platform::XiaomiApk, 5, "adinit=0", {501, 502, 507}, "Platform Login", 1},
        {Platform::XiaomiApk, 5, "login=0", {501, 502, 507}, "Platform Login", 1},
        // Honor and the base adapter have no retry.
        {Platform::HonorApk, 6, "gamecenter=0", {}, std::nullopt, 0},
        {Platform::OppoApk, 3, "login=0", {}, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Format("platform {0}, channel {1}, {2}", c.platform, c.channel, c.failing));
        Restart();

        SimulatedHost& host = InstallHost("channel=" + std::to_string(c.channel) + "," + c.failing);
        AndroidApkSdk& sdk = StartAndroid(c.platform);
        sdk.Login();
        Step(6);
        ASSERT_EQ(loginSuccess, 0);
        size_t before = host.Received().size();

        host.Config().defaultResult = 1;
        host.Config().resultByEvent.clear();
        sdk.LoginAgain();
        Step(6);
        std::vector<int> retried;
        for (size_t i = before; i < host.Received().size(); ++i) retried.push_back(host.Received()[i].id);
        EXPECT_EQ(retried, c.retryIds);
        if (!retried.empty()) {
            EXPECT_EQ(host.Received().back().payload, c.retryPayload);
        }
        EXPECT_EQ(loginSuccess, c.successAfterRetry);
    }
}

TEST_F(LoginChainTest, RepeatedSuccessAnswersRaiseSuccessAgainOnlyOnTheStoreVariants) {
    for (auto [platform, expected] : {std::pair{Platform::HuaweiApk, 2}, std::pair{Platform::OppoApk, 1}}) {
        SCOPED_TRACE(engine::ToText(platform));
        Restart();
        SimulatedHost& host = InstallHost("channel=3");
        StartAndroid(platform).Login();
        Step(6);
        ASSERT_EQ(loginSuccess, 1);
        host.Answer(R"({"iMsgId":307,"iPararm1":1})");
        Step();
        EXPECT_EQ(loginSuccess, expected);
    }
}

TEST_F(LoginChainTest, AChannelOutsideOneToSixUsesTheIdsWithoutAChannel) {
    SimulatedHost& host = InstallHost("channel=7");
    StartAndroid(Platform::VivoApk).Login();
    Step(4);
    EXPECT_EQ(AfterInit(host), (std::vector<int>{1, 2}));
    EXPECT_EQ(gameCenter, std::vector<int>{1});
}

TEST_F(LoginChainTest, AnswersAfterTheAdapterIsGoneAreDropped) {
    InstallHost("channel=3,delay=2");
    StartAndroid(Platform::HuaweiApk).Login();
    engine::DestroyImmediate(AdMgr::instance->Owner());
    Step(6);
    EXPECT_EQ(loginSuccess + loginFail, 0);
    EXPECT_TRUE(log.Contains("no Android SDK adapter is current")) << log.Dump();
}

}  // namespace
}  // namespace platform_test
