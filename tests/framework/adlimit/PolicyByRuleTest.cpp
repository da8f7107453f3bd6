// The ad manager and the policy table: each blocking rule of the ad parameter asset gets its
// policy on the manager's object (the switch policies ask the server once per package), a
// store policy set before initialisation is kept, and the working-hour window the manager's
// policy reads is the loaded asset's own, edits after start-up included.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/ProcessState.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/json/Json.h"
#include "engine/net/WebModule.h"
#include "framework/adlimit/AdLimitTable.h"
#include "framework/adlimit/SOLOppoRpkAdLimit.h"
#include "framework/ads/AdMgr.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/framework/adlimit/AdLimitTestSupport.h"

namespace {

using adlimit_test::At;
using testing_support::HttpAnswer;
using testing_support::HttpExchange;
using testing_support::LocalHttpServer;
using namespace ZEM::AdFrame;

class PolicyByRuleTest : public adlimit_test::ClockedFixture {
protected:
    PolicyByRuleTest()
        : dir_(std::filesystem::temp_directory_path() / ("zem-adlimit-" + std::to_string(::getpid()))),
          server_([this](const HttpExchange& ex) {
              std::lock_guard lock(m_);
              queries_.push_back(ex.query);
              return HttpAnswer{200, "GG3"};
          }) {
        std::filesystem::create_directories(dir_ / "data");
        engine::Resources::SetContentRoot(dir_);
    }
    ~PolicyByRuleTest() override {
        unsetenv("ZEM_REMOTE_SWITCH_URL");
        engine::Resources::SetContentRoot({});
        std::filesystem::remove_all(dir_);
    }

    /// A fresh process whose "广告参数SO" holds one Editor set with past limit dates, two
    /// packages and two channels, changed by `edit`; the remote-switch server is the test's.
    void Start(const std::function<void(AdParam&)>& edit) {
        AdParam p;
        p.platform = Platform::Editor;
        p.AdLimitPara.limitTime = SerializableDateTime(2024, 1, 1);
        p.AdLimitPara.limitTime_treasure = SerializableDateTime(2024, 1, 1);
        p.JOV_PKG = "p1,p2";
        p.Changle = "c1,c2";
        edit(p);
        AdParamScriptObject so;
        so.adParams = {p};
        std::ofstream(dir_ / "data" / std::filesystem::u8path("广告参数SO.json")) << engine::json::ToJson(so, true);
        setenv("ZEM_REMOTE_SWITCH_URL", server_.BaseUrl().c_str(), 1);
        engine::ProcessState::ResetAll();
        engine::Clock::SetSource(clock);
        std::lock_guard lock(m_);
        queries_.clear();
    }
    size_t Requests() {
        std::lock_guard lock(m_);
        return queries_.size();
    }
    std::vector<std::string> Queries() {
        std::lock_guard lock(m_);
        return queries_;
    }

private:
    std::filesystem::path dir_;
    std::mutex m_;
    std::vector<std::string> queries_;
    LocalHttpServer server_;
};

TEST_F(PolicyByRuleTest, EachRuleGetsItsPolicyOnTheManagersObject) {
    struct Case {
        int rule;
        const char* policy;
        size_t requests;
    } cases[] = {
        {0, "NormalAdLimit", 0},
        {1, "VekAdLimit", 2},
        {2, "TavAdLimit", 2},
        {3, "SolAdLimit", 2},
        {4, "SolNoSwitchAdLimitSpecial1", 0},
        {5, "VekAdLimitSpecial1", 2},
        {9, "NormalAdLimit", 0},  // a number without a policy of its own
    };
    for (const Case& c : cases) {
        Start([&](AdParam& p) { p.AdLimitType = static_cast<AdLimitType>(c.rule); });
        log.Clear();
        AdMgr* manager = AdMgr::Instance();
        ASSERT_TRUE(AdMgr::CurLimit) << c.rule;
        EXPECT_EQ(AdMgr::CurLimit->TypeName(), c.policy) << c.rule;
        EXPECT_EQ(AdLimitTable::PolicyName(static_cast<AdLimitType>(c.rule)), c.policy);
        EXPECT_EQ(&AdMgr::CurLimit->Owner(), &manager->Owner());
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "no policy of its own"), c.rule == 9) << log.Dump();
        // The switch policies start one request per package at once; the others none.
        auto* web = engine::net::WebModule::Current();
        EXPECT_EQ(web->ActiveCount(), static_cast<int>(c.requests)) << c.policy;
        for (int i = 0; i < 2'000'000 && web->ActiveCount() > 0; ++i) Step(1, 0.0f);
        EXPECT_EQ(log.Count("]: 3"), static_cast<int>(c.requests)) << "each answer set its own switch\n" << log.Dump();
        EXPECT_EQ(Requests(), c.requests) << c.policy;
        engine::DestroyImmediate(manager->Owner());
    }
}

TEST_F(PolicyByRuleTest, StorePolicySetBeforeTheManagerIsKept) {
    EXPECT_EQ(AdLimitTable::PolicyNames().size(), 8u);
    auto& holder = engine::SceneObject::Create("store policy");
    EXPECT_EQ(AdLimitTable::Create("NoSuchAdLimit", holder), nullptr);

    Start([](AdParam&) {});
    AdLimit* store = AdLimitTable::Create("SOLOppoRpkAdLimit", holder);
    ASSERT_NE(store, nullptr);
    AdMgr::CurLimit = store;
    AdMgr::Instance();
    EXPECT_EQ(AdMgr::CurLimit.Get(), store);
    for (int i = 0; i < 2'000'000 && SOLOppoRpkAdLimit::getGGType != 3; ++i) Step(1, 0.0f);
    EXPECT_TRUE(AdMgr::CurLimit->CanShowOtherNative()) << "the answer GG3 opened the switch\n" << log.Dump();
    EXPECT_EQ(Queries(), std::vector<std::string>{"pkm=p1%2Cp2&canshu=c1%2Cc2&url=new&yys=yd"});
}

TEST_F(PolicyByRuleTest, WorkingHoursEditedAfterStartUpAreSeen) {
    clock->Set(At(2026, 1, 7, 12, 0));  // a Wednesday
    Start([](AdParam& p) { p.AdLimitPara.LimitWorkingTimeOpen = true; });
    AdMgr::Instance();
    ASSERT_TRUE(AdMgr::CurLimit);
    AdParam& loaded = *AdMgr::GetStaticAdParam();
    EXPECT_EQ(AdLimit::limit_end, &loaded.AdLimitPara.limitStrategy.end) << "the policy reads the set's own record";
    EXPECT_FALSE(AdMgr::CurLimit->CanShowBanner()) << "12:00 lies inside 07:00 to 19:00";

    struct Edit {
        time_h_m start, end;
        bool banner;
    } edits[] = {
        {{7, 0}, {11, 59}, true},    // the window ended at 11:59
        {{12, 45}, {19, 0}, false},  // the start's minute is not part of the test
        {{13, 0}, {19, 0}, true},
        {{7, 0}, {12, 0}, false},  // the end's minute is
    };
    for (const Edit& e : edits) {
        loaded.AdLimitPara.limitStrategy.start = e.start;
        loaded.AdLimitPara.limitStrategy.end = e.end;
        EXPECT_EQ(AdMgr::CurLimit->CanShowBanner(), e.banner)
            << e.start.hour << ":" << e.start.minute << " to " << e.end.hour << ":" << e.end.minute;
        EXPECT_EQ(AdMgr::Instance()->CanShowTreasure(), e.banner);
    }
}

}  // namespace
