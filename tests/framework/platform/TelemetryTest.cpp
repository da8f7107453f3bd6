// Behaviour telemetry against a real server on 127.0.0.1, with the settings in a real SQLite
// file so that a "restart" (a fresh process state and engine on the same file) sees what the
// last launch stored.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "engine/minigame/MiniGameRuntime.h"
#include "engine/net/WebModule.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/GameBehaviorMgr.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/framework/platform/TelemetryServer.h"

namespace platform_test {
namespace {

using engine::Settings;
using engine::minigame::HostMessage;
using engine::minigame::MiniGameRuntime;
using ZEM::GameBehaviorMgr;
using namespace ZEM::AdFrame;

// Upper bound for StepUntil, so an answer that never comes ends in a failed assertion and not in
// an endless loop.
constexpr int kFrameCap = 2'000'000;

// For comparing reports whose order of arrival at the server is not fixed.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

class TelemetryTest : public PlatformFixture {
protected:
    TelemetryTest() {
        // The process id and the counter give each fixture a file of its own, even when several
        // test processes run at once. The path must be set before PointAt, because that call
        // already opens the file.
        db_ = std::filesystem::temp_directory_path() /
              ("zem-telemetry-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_) + ".db");
        PointAt(server.BaseUrl());
    }
    ~TelemetryTest() override {
        // The engine and the process state go first, so that nothing still uses the settings file
        // when it is deleted. SQLite may leave "-wal" and "-shm" files beside it; removing one
        // that does not exist is no error.
        engine.reset();
        engine::ProcessState::ResetAll();
        unsetenv("ZEM_TELEMETRY_URL");
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db_.string() + suffix);
    }

    /// A new process on the same settings file, its telemetry server at `base`.
    void PointAt(const std::string& base) {
        // The address is set before the relaunch, so the new process state starts with it in
        // place.
        setenv("ZEM_TELEMETRY_URL", base.c_str(), 1);
        Relaunch();
    }
    void Relaunch() {
        Restart();
        engine->AddModule<engine::net::WebModule>();
        engine->AddModule<engine::minigame::MiniGameRuntimeModule>();
        // Opened after Restart, on the fresh state, and from the same path each time; this is how
        // values stored by one launch reach the next.
        Settings::Open(db_.string());
    }
    /// The ad manager of a bought-traffic build for `platform`, with its telemetry.
    GameBehaviorMgr& StartTelemetry(Platform platform = Platform::Editor) {
        // The package name and the application id set here come back in the reports as "pkg" and
        // "APPID".
        StartManager(platform, [](AdParam& p) {
            p.PackType = PackType::BoughtTraffic;
            p.PuryingPackName = "com.zem.game";
            p.PuryingAppID = "10086";
        });
        GameBehaviorMgr* telemetry = GameBehaviorMgr::Instance();
        EXPECT_NE(telemetry, nullptr);
        return *telemetry;
    }
    /// The OAID as a mini-game runtime delivers it, to the class-level receiver; the message
    /// arrives at the end of a frame and the waiting manager sees it in the next one.
    void DeliverOaid(const std::string& oaid) {
        MiniGameRuntime::Send(HostMessage::ToClass("GameBehaviorMgr", "StaticReceiveOaid", oaid));
        // Frames of zero length: the message gets its two frames while game time stands still, so
        // the play-time count is not moved by the wait.
        Step(2, 0.0f);
    }
    bool StepUntil(const std::function<bool()>& done) {
        // Real network time passes here but no game time, so however long the server takes, the
        // play-time ticks stay predictable.
        for (int i = 0; i < kFrameCap && !done(); ++i) Step(1, 0.0f);
        return done();
    }
    bool ServerSaw(size_t requests) {
        // Package checks count as requests too. A first launch therefore needs 2 for its check and
        // "active", one more than the list of actions shows.
        return StepUntil([&] { return server.Seen().size() >= requests; });
    }
    /// Game time passes in frames of a quarter second (the play-time counter ticks each second).
    void Play(float seconds) { Advance(seconds, 0.25f); }

    TelemetryServer server;

private:
    std::filesystem::path db_;
    static inline int counter_ = 0;
};

TEST_F(TelemetryTest, ABuyUsersFirstLaunchReportsActiveOnceAndMinuteOneAtTheSixtiethTick) {
    GameBehaviorMgr& telemetry = StartTelemetry();
    const std::string uuid = telemetry.userUUID;
    EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9a-zA-Z]{16}"))) << uuid;
    EXPECT_TRUE(log.Contains("[GameBehavior] Generated new UUID: " + uuid));
    DeliverOaid("oaid-1");
    ASSERT_TRUE(ServerSaw(2)) << log.Dump();
    EXPECT_EQ(server.PackageChecks(), 1);
    EXPECT_EQ(server.Seen()[0].rawQuery, "pkg=com.zem.game");
    EXPECT_EQ(server.Actions(), std::vector<std::string>{"active"});
    const SeenRequest active = server.Seen()[1];
    EXPECT_EQ(active.path, "/api/index/huawei");
    EXPECT_EQ(active.rawQuery, "pkg=com.zem.game&imei=" + uuid + "&oaid=oaid-1&action=active&APPID=10086");
    EXPECT_EQ(Settings::GetInt("ismailiang", -1), 1);
    EXPECT_EQ(Settings::GetInt("is_active"), 1);
    EXPECT_TRUE(telemetry.IsBuyUser);

    // Tick 1 came with the verdict; ticks 2 to 59 follow a second apart.
    Play(58.0f);
    // One tick with the verdict and 58 played seconds make 59, one short of the first mark. The
    // next second reaches 60 and sends "time1".
    EXPECT_EQ(Settings::GetInt("game_time"), 59);
    EXPECT_FALSE(log.Contains("action=time1"));
    Play(1.0f);
    EXPECT_EQ(Settings::GetInt("game_time"), 60);
    ASSERT_TRUE(ServerSaw(3));
    EXPECT_EQ(server.Actions(), (std::vector<std::string>{"active", "time1"}));

    // Every key telemetry wrote is in its list of keys, and the list holds nothing else.
    EXPECT_EQ(Settings::Store().Count(), GameBehaviorMgr::kSettingsKeys.size());
    for (const char* key : GameBehaviorMgr::kSettingsKeys) EXPECT_TRUE(Settings::HasKey(key)) << key;

    // The next launch: same user, no package check, no "active", the count goes on.
    Relaunch();
    log.Clear();
    GameBehaviorMgr& again = StartTelemetry();
    EXPECT_EQ(again.userUUID, uuid);
    EXPECT_TRUE(log.Contains("[GameBehavior] Loaded existing UUID: " + uuid));
    DeliverOaid("oaid-1");
    EXPECT_TRUE(again.IsBuyUser);
    Play(5.0f);
    // The stored 60 gains one tick as soon as the OAID is there and five more from the played
    // seconds: 60 + 1 + 5 = 66.
    EXPECT_EQ(Settings::GetInt("game_time"), 66);
    EXPECT_FALSE(log.Contains("Checking package config"));
    // Still the three requests of the first launch, since the server outlives the relaunch and
    // keeps its record.
    EXPECT_EQ(server.Seen().size(), 3u);
}

TEST_F(TelemetryTest, ANonBuyUserSendsNothingButCounts) {
    // A stored 2 is the verdict "not a buy user", so this launch has nothing to ask the server.
    Settings::SetInt("ismailiang", 2);
    GameBehaviorMgr& telemetry = StartTelemetry();
    DeliverOaid("oaid-1");
    for (int i = 0; i < 6; ++i) AdMgr::InvokeOnRewardFinish();
    telemetry.LevelComplete(1);
    AdMgr::InvokeOnNativeShow();
    AdMgr::InvokeOnNativeClick();
    Play(3.0f);
    EXPECT_FALSE(telemetry.IsBuyUser);
    // Six rewards were finished but the video counter stops at 5: the limits hold for these users
    // too, although nothing is sent.
    EXPECT_EQ(Settings::GetString("behavior_data"), R"({"level_num":1,"video_num":5,"screen_num":1,"click_num":1})");
    EXPECT_TRUE(log.Contains("[GameBehavior] Not a buy user, skip reporting"));
    EXPECT_FALSE(log.Contains("Request URL"));
    EXPECT_EQ(Settings::GetInt("game_time"), 0) << "the play time counts for buy users only";
    EXPECT_EQ(server.Seen().size(), 0u);
}

TEST_F(TelemetryTest, EachCounterReportsItsMarksAndStopsAtItsLimit) {
    GameBehaviorMgr& telemetry = StartTelemetry();
    DeliverOaid("oaid-1");
    ASSERT_TRUE(ServerSaw(2));                                                 // check and "active"
    for (int level = 1; level <= 12; ++level) telemetry.LevelComplete(level);  // 11 and 12: over the limit
    // 23 shows are one more than the limit of 22, and the six clicks and six rewards are each one
    // more than their limit of 5. The surplus must neither count nor report.
    for (int i = 0; i < 23; ++i) AdMgr::InvokeOnNativeShow();
    for (int i = 0; i < 6; ++i) AdMgr::InvokeOnNativeClick();
    for (int i = 0; i < 6; ++i) AdMgr::InvokeOnRewardFinish();
    const std::vector<std::string> expected = {"active",   "L1",       "L2",      "L4",      "L6",       "L8",
                                               "L10",      "screen4",  "screen6", "screen8", "screen10", "screen14",
                                               "screen18", "screen22", "click1",  "click2",  "click3",   "click4",
                                               "click5",   "vclick1",  "vclick2", "vclick3", "vclick4",  "vclick5"};
    // The 24 expected actions plus the one package check make 25 requests. The lists are compared
    // sorted because the reports may reach the server in another order than they were sent.
    ASSERT_TRUE(ServerSaw(expected.size() + 1)) << log.Dump();
    EXPECT_EQ(Sorted(server.Actions()), Sorted(expected));
    EXPECT_EQ(Settings::GetString("behavior_data"), R"({"level_num":10,"video_num":5,"screen_num":22,"click_num":5})");

    // Stored counters carry over: a new launch goes on from them.
    Relaunch();
    GameBehaviorMgr& again = StartTelemetry();
    EXPECT_EQ(again.behaviorData.screen_num, 22);
    // Completing level 2 again leaves the stored 10 as it was.
    again.LevelComplete(2);
    EXPECT_EQ(again.behaviorData.level_num, 10);
}

TEST_F(TelemetryTest, APlayTimeOf1811StopsTheCounterAfterItsFirstStep) {
    Settings::SetInt("ismailiang", 1);
    // With the verdict and the "active" mark both stored, the launch goes straight to counting
    // play time.
    Settings::SetInt("is_active", 1);
    Settings::SetInt("game_time", 1811);
    StartTelemetry();
    DeliverOaid("oaid-1");
    // The step is taken before the limit stops the counter, so 1811 still becomes 1812; the five
    // seconds after it change nothing.
    EXPECT_EQ(Settings::GetInt("game_time"), 1812);
    Play(5.0f);
    EXPECT_EQ(Settings::GetInt("game_time"), 1812);

    // A count stored at the very top of the range stays there instead of wrapping.
    Relaunch();
    // Adding one to INT_MAX would overflow a signed int. The value is written after the relaunch
    // and before the manager starts, so that the manager finds it.
    Settings::SetInt("game_time", INT_MAX);
    StartTelemetry();
    DeliverOaid("oaid-1");
    EXPECT_EQ(Settings::GetInt("game_time"), INT_MAX);
}

TEST_F(TelemetryTest, ThePackageCheckIsAskedOnceUnlessItsAnswerCannotBeRead) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        bool refused;  ///< nothing listens at the address
        int stored;    ///< "ismailiang" afterwards (-1: absent)
        bool buyUser;
    };
    // An HTTP error or a refused connection settles the question as "not a buy user" (2), just
    // like a missing code. Only a successful answer that cannot be read stores nothing, which
    // leaves the question open for the next launch.
    const Case cases[] = {
        {"code 1", 200, R"({"code":1,"status":0})", false, 1, true},
        {"code 0", 200, R"({"code":0})", false, 2, false},
        {"no code", 200, R"({"status":1})", false, 2, false},
        {"server error", 500, "oops", false, 2, false},
        {"connection refused", 200, "", true, 2, false},
        {"not JSON", 200, "<html>", false, -1, false},
        {"code of the wrong type", 200, R"({"code":"1"})", false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings::DeleteAll();
        // The cleared settings are saved before PointAt relaunches, because the new process reads
        // the same file.
        Settings::Save();
        server.AnswerPackageCheck(c.status, c.body);
        PointAt(c.refused ? "http://127.0.0.1:" + std::to_string(testing_support::LocalHttpServer::ClosedPort())
                          : server.BaseUrl());
        GameBehaviorMgr& telemetry = StartTelemetry();
        log.Clear();
        DeliverOaid("oaid-1");
        ASSERT_TRUE(StepUntil([&] { return log.Contains("[GameBehavior] Package config"); })) << log.Dump();
        // Two ways to finish: a stored verdict or the message about an unreadable answer. Waiting
        // for the key alone would run through the whole frame cap in the last two cases.
        StepUntil([&] { return Settings::HasKey("ismailiang") || log.Contains("cannot be read"); });
        EXPECT_EQ(Settings::GetInt("ismailiang", -1), c.stored);
        EXPECT_EQ(telemetry.IsBuyUser, c.buyUser);
        EXPECT_EQ(log.Contains("[GameBehavior] IsBuyUser: "), c.stored != -1) << "reporting starts once decided";

        Relaunch();
        StartTelemetry();
        log.Clear();
        DeliverOaid("oaid-1");
        // The second launch asks again only where the first stored no verdict.
        EXPECT_EQ(log.Contains("Checking package config"), c.stored == -1) << log.Dump();
    }
}

TEST_F(TelemetryTest, OaidsAreEncodedInTheQueryAndReachTheServerAsTheyWere) {
    Settings::SetInt("ismailiang", 1);
    Settings::SetInt("is_active", 1);
    GameBehaviorMgr& telemetry = StartTelemetry();
    // The Android host delivers by name to the manager's object (the ad manager's).
    engine::android::AndroidHost::SendToGame("AdMgr", "ReceiveOaid", "test_oaid_0123456789abcdef-x.y~z");
    Step(2, 0.0f);
    telemetry.LevelComplete(1);
    ASSERT_TRUE(ServerSaw(1));
    EXPECT_NE(server.Seen()[0].rawQuery.find("&oaid=test_oaid_0123456789abcdef-x.y~z&"), std::string::npos)
        << "letters, digits, hyphens and underscores stay as they are: " << server.Seen()[0].rawQuery;

    // Sent as it is, the "&action=evil" part would become a parameter of its own and the "#" would
    // cut the query off. PercentDecoded leaves "+" alone, so a space has to travel as %20 to come
    // back as a space.
    const std::string awkward = "a b&action=evil#?/=%+测试";
    DeliverOaid(awkward);
    EXPECT_EQ(GameBehaviorMgr::oaid, awkward);
    telemetry.LevelComplete(2);
    ASSERT_TRUE(ServerSaw(2));
    const SeenRequest report = server.Seen()[1];
    EXPECT_EQ(report.query.at("oaid"), awkward);
    EXPECT_EQ(report.query.at("action"), "L2");
    // Exactly pkg, imei, oaid, action and APPID: nothing inside the OAID has turned into a sixth
    // parameter.
    EXPECT_EQ(report.query.size(), 5u) << report.rawQuery;
}

TEST_F(TelemetryTest, TheReportPathFollowsThePlatformAndHuaweiQuickGamesAskTheDeviceHelper) {
    const std::pair<Platform, const char*> cases[] = {
        {Platform::Editor, "/api/index/huawei"}, {Platform::VivoRpk, "/api/index/huawei"},
        {Platform::HuaweiRpk, "/api/game/hw"},   {Platform::HuaweiRpkTest, "/api/game/hw"},
        {Platform::Ohos, "/api/index/hos"},      {Platform::OhosTestId, "/api/index/hos"},
    };
    for (auto [platform, path] : cases) {
        SCOPED_TRACE(path);
        // Each platform starts with the buy-user verdict as its only setting. The package check is
        // skipped and "active" has not been sent yet, so "active" is the first new request.
        Settings::DeleteAll();
        Settings::SetInt("ismailiang", 1);
        Settings::Save();
        Relaunch();
        // The server keeps its record over all the platforms, so this pass's first request is
        // found at the count taken before it starts.
        size_t before = server.Seen().size();
        StartTelemetry(platform);
        // Only HuaweiRpk asks the device helper, which delivers at once; the others wait.
        if (platform != Platform::HuaweiRpk) DeliverOaid("oaid-1");
        ASSERT_TRUE(ServerSaw(before + 1)) << log.Dump();
        const SeenRequest active = server.Seen()[before];
        EXPECT_EQ(active.path, path);
        EXPECT_EQ(active.query.at("action"), "active");
        // Even an OAID that is there at once finds the user id loaded.
        EXPECT_EQ(active.query.at("imei").size(), 16u) << active.rawQuery;
        if (platform == Platform::HuaweiRpk) {
            EXPECT_TRUE(std::regex_match(active.query.at("oaid"), std::regex("test_oaid_[0-9a-f]{16}")));
        }
    }
}

TEST_F(TelemetryTest, WithoutAnOaidNothingIsAskedAndASecondManagerLeaves) {
    GameBehaviorMgr& telemetry = StartTelemetry();
    // The buy-user question is open here, yet the package check waits for the OAID, however much
    // game time passes.
    Play(5.0f);
    EXPECT_FALSE(log.Contains("Checking package config"));
    EXPECT_EQ(server.Seen().size(), 0u);

    auto& second = engine::SceneObject::Create("second");
    // The Ref turns false once its object is destroyed, so it can still be tested after the step,
    // when the plain reference must no longer be used.
    engine::Ref<engine::SceneObject> secondRef(second);
    second.AddComponent<GameBehaviorMgr>();
    Step();
    EXPECT_FALSE(secondRef) << "the later copy destroys its object";
    EXPECT_EQ(GameBehaviorMgr::Instance(), &telemetry);
}

TEST(TelemetryAnswerTest, PackageAnswersAndStoredCountersAreReadStrictly) {
    EXPECT_EQ(GameBehaviorMgr::ReadPackageAnswer(R"({"code":1})"), true);
    EXPECT_EQ(GameBehaviorMgr::ReadPackageAnswer(R"({"code":2,"status":1,"extra":[]})"), false);
    EXPECT_EQ(GameBehaviorMgr::ReadPackageAnswer("{}"), false);
    // A missing code means "no", but a member of the wrong type makes the whole answer unreadable.
    // This goes for "status" as well, and 1.5 or true do not pass as a whole number.
    for (const char* unreadable : {"", "1", "[1]", "{\"code\":1.5}", "{\"code\":true}", "{\"status\":\"x\"}"})
        EXPECT_EQ(GameBehaviorMgr::ReadPackageAnswer(unreadable), std::nullopt) << unreadable;

    std::string error;
    // One bad member does not cost the others: "video_num" falls back to 0 and is named in the
    // error, while the counters around it are kept.
    auto data = GameBehaviorMgr::ReadBehaviorData(R"({"level_num":3,"video_num":"x","click_num":2})", &error);
    EXPECT_EQ(data.level_num, 3);
    EXPECT_EQ(data.click_num, 2);
    EXPECT_EQ(data.video_num, 0);
    EXPECT_NE(error.find("video_num"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform_test
