// The wallet's first-run reset keeps behaviour telemetry's keys: a fresh install of a
// bought-traffic build goes from the start scene (a new user id, "active" reported) to the
// menu (no balance yet: the store is reset), and the next launch is the same user, who is not
// reported as active again. Against a real telemetry server on 127.0.0.1, with the settings in
// a real file across the two processes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/json/DataAsset.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/AdParam.h"
#include "framework/ads/GameBehaviorMgr.h"
#include "game/stage/UIMenuManager.h"
#include "tests/framework/platform/TelemetryServer.h"
#include "tests/game/stage/StageFixture.h"

namespace stage_test {
namespace {

using ZEM::GameBehaviorMgr;
using namespace ZEM::AdFrame;

class TelemetryKeysTest : public StageFixture {
protected:
    TelemetryKeysTest() {
        setenv("ZEM_TELEMETRY_URL", server.BaseUrl().c_str(), 1);
        UseSettingsFile();
    }
    ~TelemetryKeysTest() override { unsetenv("ZEM_TELEMETRY_URL"); }

    /// The game's start scene, built as a bought-traffic build (the shipped parameter set
    /// with its package kind changed), the device id delivered.
    GameBehaviorMgr& Launch() {
        auto shipped = engine::DataAssets::Load<AdParamScriptObject>("广告参数SO");
        EXPECT_NE(shipped, nullptr);
        auto bought = std::make_shared<AdParamScriptObject>(*shipped);
        for (AdParam& p : bought->adParams) {
            p.PackType = PackType::BoughtTraffic;
            p.PuryingPackName = "com.zem.game";
            p.PuryingAppID = "10086";
        }
        AdMgr::s_adParamSO = bought;
        Load(0);
        GameBehaviorMgr* telemetry = GameBehaviorMgr::Instance();
        EXPECT_NE(telemetry, nullptr);
        GameBehaviorMgr::StaticReceiveOaid("oaid-1");
        return *telemetry;
    }
    bool MenuOpened() {
        const UIMenuManager* menu = UIMenuManager::Instance.Get();
        return menu && menu->IsStarted();
    }

    platform_test::TelemetryServer server;
};

TEST_F(TelemetryKeysTest, AFreshInstallKeepsItsUserThroughTheFirstMenuVisit) {
    const std::string uuid = Launch().userUUID;
    ASSERT_TRUE(RunUntil([&] { return server.Actions().size() == 1 && MenuOpened(); }, 30.0f)) << log.Dump();
    EXPECT_TRUE(log.Contains("Player data has been reset."));
    EXPECT_EQ(engine::Settings::GetInt("Currency"), 10000);
    EXPECT_EQ(engine::Settings::GetString("user_uuid"), uuid);
    EXPECT_EQ(engine::Settings::GetInt("is_active"), 1);

    Relaunch();
    log.Clear();
    GameBehaviorMgr& again = Launch();
    EXPECT_EQ(again.userUUID, uuid);
    EXPECT_TRUE(log.Contains("[GameBehavior] Loaded existing UUID: " + uuid));
    ASSERT_TRUE(RunUntil([&] { return MenuOpened(); }, 30.0f)) << log.Dump();
    Seconds(3.0f);
    EXPECT_EQ(server.Actions(), std::vector<std::string>{"active"});
    EXPECT_EQ(server.PackageChecks(), 1);
    EXPECT_FALSE(log.Contains("Player data has been reset."));
}

}  // namespace
}  // namespace stage_test
