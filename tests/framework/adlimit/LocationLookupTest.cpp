// The IP-location lookup against a real server on 127.0.0.1: which answers block under which
// city list, and failures that leave the gate blocked for the rest of the process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>

#include "engine/base/ProcessState.h"
#include "engine/net/WebModule.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/framework/adlimit/AdLimitTestSupport.h"

namespace {

using testing_support::HttpAnswer;
using testing_support::HttpExchange;
using testing_support::LocalHttpServer;
using ZEM::AdFrame::AdLimit;
using ZEM::AdFrame::AdLocal;
using ZEM::AdFrame::AdParam;

// A normal policy looks up its location on a local HTTP server, and the tests check how the reply
// sets the static flags behind the location gate. StartLookup() prepares the address and a fresh
// process state before it creates the policy, whose initialisation sends the request. StepUntil()
// then runs frames until the reply or the logged error has arrived, and this cap makes a lost
// reply fail the test instead of hanging it.
constexpr int kFrameCap = 2'000'000;

class LocationLookupTest : public adlimit_test::ClockedFixture {
protected:
    // The environment outlives the fixture, so a leftover address would reach later tests in the
    // same process.
    ~LocationLookupTest() override { unsetenv("ZEM_IP_LOCATION_URL"); }

    /// A fresh process state pointed at `base`, and a normal policy that starts the lookup.
    AdLimit& StartLookup(const std::string& base, AdLocal selector) {
        // The last argument overwrites the address left by the previous case.
        setenv("ZEM_IP_LOCATION_URL", base.c_str(), 1);
        // Without the reset, isAdInit would still be true from an earlier successful case and the
        // wait for the new answer would end at once.
        engine::ProcessState::ResetAll();
        engine::Clock::SetSource(clock);
        AdParam param;
        param.AdLimitPara.LimitLocationOpen = true;
        param.AdLimitPara.LimitLocationType = selector;
        return Policy(param);
    }
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kFrameCap && !done(); ++i) Step(1, 0.0f);
        // Asked once more after the loop, so a condition met by the very last step still counts.
        return done();
    }
};

TEST_F(LocationLookupTest, AnswerNamingAListedPlaceBlocksUnderItsList) {
    // The handler uses these three by reference. They are declared before the server and so are
    // destroyed after it.
    std::mutex m;
    std::string answer;
    std::vector<HttpExchange> seen;
    LocalHttpServer server([&](const HttpExchange& ex) {
        std::lock_guard lock(m);
        seen.push_back(ex);
        return HttpAnswer{200, answer};
    });
    // Whether a place blocks depends on the selector: 杭州市 is blocked under 1 and 3 but not 0, and
    // 深圳市 under 0 and 1 but not 3. Adding 广东省 to the same answer makes 3 block, so that list
    // matches the province, not the city.
    struct Case {
        const char* answer;
        int selector;
        bool blocked;
    } cases[] = {
        {"当前 IP：1.2.3.4 来自于：中国 浙江 杭州市 电信", 0, false},
        {"当前 IP：1.2.3.4 来自于：中国 浙江 杭州市 电信", 1, true},
        {"当前 IP：1.2.3.4 来自于：中国 浙江 杭州市 电信", 3, true},
        {"{\"city\":\"深圳市\"}", 0, true},
        {"{\"city\":\"深圳市\"}", 1, true},
        {"{\"city\":\"深圳市\"}", 3, false},
        {"{\"province\":\"广东省\",\"city\":\"深圳市\"}", 3, true},
        {"{\"city\":\"深圳市\"}", 2, false},  // no list has the number 2
        {"Hangzhou", 1, false},               // plain case-sensitive search of the listed forms
    };
    for (const auto& c : cases) {
        {
            // The lock is held only for this assignment. Holding it while stepping would keep the
            // handler waiting and the lookup would never finish.
            std::lock_guard lock(m);
            answer = c.answer;
        }
        StartLookup(server.BaseUrl(), static_cast<AdLocal>(c.selector));
        EXPECT_FALSE(AdLimit::isAdInit) << "the lookup answers between frames";
        ASSERT_TRUE(StepUntil([] { return AdLimit::isAdInit; })) << c.answer << "\n" << log.Dump();
        EXPECT_EQ(AdLimit::isLimitLocation, c.blocked) << c.answer << " selector " << c.selector;
        EXPECT_EQ(AdLimit::IsLimitLocation(), c.blocked) << c.answer << " selector " << c.selector;
    }
    std::lock_guard lock(m);
    // One request per case, and the guard that makes seen[0] valid below.
    ASSERT_EQ(seen.size(), std::size(cases));
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].path, "/getIp");
    EXPECT_EQ(seen[0].query, "");
    EXPECT_EQ(seen[0].body, "");
}

TEST_F(LocationLookupTest, FailedLookupLeavesTheGateBlockedForGood) {
    // The body names a place that lists 0 and 1 block when the status is 200, so it would show if
    // error text were searched.
    LocalHttpServer failing([](const HttpExchange&) { return HttpAnswer{500, "深圳市 but broken"}; });
    struct Case {
        std::string base;
        const char* errorFragment;
    } cases[] = {
        {failing.BaseUrl(), "500"},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()), "connect"},
    };
    for (const auto& c : cases) {
        AdLimit& policy = StartLookup(c.base, AdLocal::FewRegions);
        // A failed lookup never sets isAdInit, so the error line is the only sign that it has
        // ended.
        ASSERT_TRUE(StepUntil([&] { return log.Contains(engine::LogLevel::Error, c.errorFragment); })) << c.base << "\n"
                                                                                                       << log.Dump();
        // Gives a retry time to happen; it would show in the flags here or in the hit count at the
        // end.
        Step(600);
        EXPECT_FALSE(AdLimit::isAdInit);
        EXPECT_FALSE(AdLimit::isLimitLocation) << "an error answer's text is never searched";
        log.Clear();
        EXPECT_TRUE(AdLimit::IsLimitLocation());
        EXPECT_TRUE(log.Contains("广告初始化失败"));
        EXPECT_FALSE(policy.CanShowBanner());
        EXPECT_TRUE(policy.CanShowPauseAndResultNative());
    }
    // Only the first case addresses this server, so one hit means one attempt.
    EXPECT_EQ(failing.Hits(), 1) << "no retry";
}

}  // namespace
