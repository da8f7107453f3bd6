// The remote-switch policies against a real server on 127.0.0.1 (its address from
// ZEM_REMOTE_SWITCH_URL): the n requests of mismatched package and channel lists answered out
// of order, what the server sees in the query, the one request of a store policy, and answers
// that must leave the switches at 0 (error statuses, refused connections, truncated and
// oversized bodies).

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/ProcessState.h"
#include "engine/base/Strings.h"
#include "engine/core/Objects.h"
#include "engine/net/WebModule.h"
#include "framework/adlimit/SOLVivoRpkAdLimit.h"
#include "framework/adlimit/TavAdLimit.h"
#include "framework/adlimit/VekAdLimit.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/framework/adlimit/AdLimitTestSupport.h"

namespace {

using testing_support::HttpAnswer;
using testing_support::HttpExchange;
using testing_support::LocalHttpServer;
using ZEM::AdFrame::AdParam;

// Drives the remote-switch policies through real HTTP: handlers answer on server threads while the
// test thread steps engine frames until a policy's static switches change. UseServer has to run
// before a policy is created, because it sets the server address and clears the state left by the
// previous case. The tests then compare the switches, the policy's answers, the log and the
// queries the server recorded. What handlers and test share is guarded by a mutex, and a latch can
// hold one answer back to force an order.
constexpr int kFrameCap = 2'000'000;

/// Holds answers back until the test opens it. Opened for good on destruction, so a server
/// thread never waits past the test.
class Latch {
public:
    void Wait() {
        // The predicate is checked under the lock before sleeping and after every wake-up, so a
        // Wait that starts after Open returns at once and a spurious wake-up does not let an
        // answer out early.
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return open_; });
    }
    void Open() {
        {
            std::lock_guard lock(m_);
            open_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Opens the latch on every way out of a test, including a failed ASSERT that returns early.
// Declare it after the server: locals are destroyed in reverse order, so the latch opens before
// the server is torn down.
struct OpenOnExit {
    Latch& latch;
    ~OpenOnExit() { latch.Open(); }
};

/// A server that announces a 100-byte answer and closes the connection after its first bytes.
class TruncatingServer {
public:
    TruncatingServer() {
        server_.Get(".*", [](const httplib::Request&, httplib::Response& res) {
            // The announced length is 100 but only 6 bytes are written, so the client sees a
            // partial transfer although those bytes alone would parse as GG 9 and GD 1.
            res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("GG9GD1", 6);
                return false;  // the connection closes mid-answer
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The port is bound before the thread starts, so port_ is already final here. The
        // constructor then waits until the server runs, so that requests and a later stop() meet a
        // listening server.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~TruncatingServer() {
        // stop() makes listen_after_bind return; without it the join would wait forever.
        server_.stop();
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class RemoteSwitchServerTest : public adlimit_test::ClockedFixture {
protected:
    RemoteSwitchServerTest() : ClockedFixture(SmallAnswers()) {}
    /// Small answers only, so an oversized one is cheap to send.
    static engine::StandardModuleOptions SmallAnswers() {
        // Static because it runs while the base class is being constructed, before this fixture
        // exists.
        auto options = engine::StandardModuleOptions::Headless();
        options.net.maxResponseBytes = 1024;
        return options;
    }
    ~RemoteSwitchServerTest() override { unsetenv("ZEM_REMOTE_SWITCH_URL"); }

    /// A fresh process state whose remote-switch server is `base`.
    void UseServer(const std::string& base) {
        // The last argument lets each case overwrite the address of the one before. The reset
        // follows and empties the policies' static switches, and the test clock is installed last
        // so that the reset cannot undo it.
        setenv("ZEM_REMOTE_SWITCH_URL", base.c_str(), 1);
        engine::ProcessState::ResetAll();
        engine::Clock::SetSource(clock);
    }
    static AdParam Lists(const std::string& packages, const std::string& channels) {
        AdParam p;
        p.JOV_PKG = packages;
        p.Changle = channels;
        return p;
    }
    bool StepUntil(const std::function<bool()>& done) {
        // Frames have zero length, so waiting for the network does not move game time. The
        // condition is tested before each frame, and the cap turns an answer that never comes into
        // a false result instead of a hang.
        for (int i = 0; i < kFrameCap && !done(); ++i) Step(1, 0.0f);
        return done();
    }
    /// The value of `key` in a raw query, "" when absent.
    static std::map<std::string, std::string> Query(const std::string& raw) {
        std::map<std::string, std::string> keys;
        for (const std::string& pair : engine::text::Split(raw, '&')) {
            // Only the first '=' separates key from value. Without one, substr(0, npos) takes the
            // whole piece as the key. Values stay percent-encoded, and a repeated key keeps its
            // last value.
            const size_t eq = pair.find('=');
            keys[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
        }
        return keys;
    }
};

TEST_F(RemoteSwitchServerTest, OneRequestPerPairAnsweredInAnyOrder) {
    Latch holdFirst;
    std::mutex m;
    std::vector<HttpExchange> seen;
    LocalHttpServer server([&](const HttpExchange& ex) {
        {
            // The lock ends before the handler may wait on the latch. Holding it longer would
            // block the handler for pkg.b, whose answer the test needs before it opens the latch.
            std::lock_guard lock(m);
            seen.push_back(ex);
        }
        const std::string pkm = Query(ex.query)["pkm"];
        if (pkm == "pkg.a") {
            holdFirst.Wait();
            return HttpAnswer{200, "GG3GD7"};
        }
        // The suffix &1 picks the second segment, GG5GD1, so this answer means 5 and 1, not 0 and
        // 0.
        return HttpAnswer{200, "GG0GD0#GG5GD1&1"};
    });
    OpenOnExit release{holdFirst};
    UseServer(server.BaseUrl());

    // Three packages, two channels: two requests. The first is held back.
    auto& policy = Policy<VekAdLimit>(Lists("pkg.a, pkg.b ,pkg.c", "1,2"));
    // The shorter list decides: three packages and two channels give min(3, 2) = 2 switches, both
    // 0 until answered. The lists themselves are kept as given, spaces included.
    EXPECT_EQ(VekAdLimit::getGGTypes, (std::vector<int>{0, 0}));
    EXPECT_EQ(VekAdLimit::JOV_PKG, "pkg.a, pkg.b ,pkg.c");
    EXPECT_EQ(VekAdLimit::Changle, "1,2");
    ASSERT_TRUE(StepUntil([] { return VekAdLimit::getGGTypes[1] == 5; })) << log.Dump();
    EXPECT_EQ(VekAdLimit::getGGTypes[0], 0) << "the first answer is still out";
    EXPECT_EQ(VekAdLimit::GD, 1);

    // Until the first package answers, its switch is 0 and decides.
    EXPECT_FALSE(policy.CanShowBanner());
    EXPECT_TRUE(log.Contains("ZEM_Ad_Frame Block + Banner 0,5")) << log.Dump();
    EXPECT_TRUE(policy.CanShowPauseAndResultNative());

    holdFirst.Open();
    // A first switch of 3 is enough for both the banner, which needs 2, and the treasure, which
    // needs 3.
    ASSERT_TRUE(StepUntil([] { return VekAdLimit::getGGTypes[0] == 3; })) << log.Dump();
    EXPECT_EQ(VekAdLimit::GD, 7) << "GD holds the last answer's";
    EXPECT_TRUE(policy.CanShowBanner());
    EXPECT_TRUE(policy.CanShowTreasure());

    // The log tells the story in the order it happened.
    const auto& lines = log.Entries();
    // Gives the index of the first log entry containing the text, or -1 if there is none, so
    // comparing two indices compares the order in which the lines were written.
    auto at = [&](const std::string& text) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GE(at("请求URL: " + server.BaseUrl() + "/api/index/params?pkm=pkg.a&canshu=1&url=new&yys=yd"), 0)
        << log.Dump();
    EXPECT_GE(at("请求返回:  == 1 ==== GG0GD0#GG5GD1&1"), 0) << log.Dump();
    EXPECT_LT(at("请求返回:  == 1 ===="), at("请求返回:  == 0 ==== GG3GD7"));
    EXPECT_LT(at("getGGTypes[1]: 5"), at("getGGTypes[0]: 3"));
    EXPECT_LT(at("GD: 1"), at("GD: 7"));

    std::lock_guard lock(m);
    ASSERT_EQ(seen.size(), 2u) << "only the first n pairs are requested";
    std::map<std::string, std::string> queries;
    for (const HttpExchange& ex : seen) {
        EXPECT_EQ(ex.method, "GET");
        EXPECT_EQ(ex.path, "/api/index/params");
        EXPECT_EQ(ex.body, "");
        // Keyed by package because the arrival order of the two requests is not fixed. The spaces
        // around pkg.b in the list do not reach the query.
        queries[Query(ex.query)["pkm"]] = ex.query;
    }
    EXPECT_EQ(queries["pkg.a"], "pkm=pkg.a&canshu=1&url=new&yys=yd");
    EXPECT_EQ(queries["pkg.b"], "pkm=pkg.b&canshu=2&url=new&yys=yd");
}

TEST_F(RemoteSwitchServerTest, QueryValuesArriveEncodedAndTheTavLogHasItsOwnJoint) {
    std::mutex m;
    std::vector<std::string> queries;
    LocalHttpServer server([&](const HttpExchange& ex) {
        std::lock_guard lock(m);
        queries.push_back(ex.query);
        return HttpAnswer{200, "GG1"};
    });
    struct Case {
        std::string packages, channels, query;
    } cases[] = {
        {"", "", "pkm=&canshu=&url=new&yys=yd"},
        {"com.zem.game", "vivo&x=1", "pkm=com.zem.game&canshu=vivo%26x%3D1&url=new&yys=yd"},
        {"包 名", "#9", "pkm=%E5%8C%85%20%E5%90%8D&canshu=%239&url=new&yys=yd"},
    };
    for (const Case& c : cases) {
        // Resetting for each case empties the switch, so the 1 from the previous answer cannot end
        // the wait below.
        UseServer(server.BaseUrl());
        {
            std::lock_guard lock(m);
            queries.clear();
        }
        log.Clear();
        auto& policy = Policy<TavAdLimit>(Lists(c.packages, c.channels));
        ASSERT_TRUE(StepUntil([] { return TavAdLimit::getGGTypes[0] == 1; })) << log.Dump();
        EXPECT_TRUE(log.Contains("请求返回:  == 0 ====GG1")) << log.Dump();
        // The policy goes before the next case creates its own.
        engine::DestroyImmediate(policy.Owner());
        std::lock_guard lock(m);
        EXPECT_EQ(queries, std::vector<std::string>{c.query});
    }
}

TEST_F(RemoteSwitchServerTest, StorePolicySendsTheWholeListsOnce) {
    std::mutex m;
    std::vector<std::string> queries;
    LocalHttpServer server([&](const HttpExchange& ex) {
        std::lock_guard lock(m);
        queries.push_back(ex.query);
        return HttpAnswer{200, "GG2GD3"};
    });
    UseServer(server.BaseUrl());
    auto& vivo = Policy<SOLVivoRpkAdLimit>(Lists("a,b", " 1,2"));
    EXPECT_FALSE(vivo.CanShowTreasure()) << "refused until the answer comes";
    ASSERT_TRUE(StepUntil([] { return SOLVivoRpkAdLimit::getGGType == 2; })) << log.Dump();
    EXPECT_EQ(SOLVivoRpkAdLimit::GD, 3);
    EXPECT_TRUE(vivo.CanShowTreasure());
    for (const char* line : {"请求返回: GG2GD3", "getGGType: 2", "GD: 3"}) EXPECT_TRUE(log.Contains(line)) << line;
    // Thirty more frames give a second request the chance to show up before the queries are
    // counted.
    Step(30);
    std::lock_guard lock(m);
    // The lists are neither split nor trimmed: the comma arrives as %2C and the leading space of
    // the channels as %20.
    EXPECT_EQ(queries, std::vector<std::string>{"pkm=a%2Cb&canshu=%201%2C2&url=new&yys=yd"});
}

TEST_F(RemoteSwitchServerTest, UnusableAnswersLeaveTheSwitchAtZero) {
    LocalHttpServer failing([](const HttpExchange&) { return HttpAnswer{500, "GG9GD1"}; });
    // 6 + 4096 = 4102 bytes, well over the fixture's limit of 1024. Like the other bodies here it
    // starts with switch text, so using it by mistake would show as a nonzero switch.
    LocalHttpServer oversized([](const HttpExchange&) { return HttpAnswer{200, "GG9GD1" + std::string(4096, ' ')}; });
    // Status and size are fine here, but &5 asks for a sixth segment and there is only one.
    LocalHttpServer useless([](const HttpExchange&) { return HttpAnswer{200, "GG7GD1&5"}; });
    TruncatingServer truncating;
    struct Case {
        const char* name;
        std::string base;
        const char* error;  ///< a fragment of the error line, nullptr when the answer is just ignored
    } cases[] = {
        {"status 500", failing.BaseUrl(), "请求错误: HTTP/1.1 500"},
        {"refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()), "请求错误: Couldn't connect"},
        {"truncated", truncating.BaseUrl(), "请求错误: Transferred a partial file"},
        {"oversized", oversized.BaseUrl(), "请求错误: "},
        {"segment out of range", useless.BaseUrl(), nullptr},
    };
    for (const Case& c : cases) {
        UseServer(c.base);
        log.Clear();
        auto& policy = Policy<VekAdLimit>(AdParam{});
        // Either line ends the wait: a failed request logs an error, while the out-of-range answer
        // is logged as received and then ignored.
        ASSERT_TRUE(StepUntil([&] {
            return log.Contains(engine::LogLevel::Error, "请求错误: ") || log.Contains("请求返回:");
        })) << c.name;
        Step(30);
        // Empty lists still make one pair, so the vector holds a single 0 rather than being empty.
        EXPECT_EQ(VekAdLimit::getGGTypes, std::vector<int>{0}) << c.name << "\n" << log.Dump();
        EXPECT_EQ(VekAdLimit::GD, 0) << c.name << ": an answer that is not used sets nothing";
        if (c.error) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.name << "\n" << log.Dump();
        }
        EXPECT_FALSE(policy.CanShowBanner()) << c.name;
        EXPECT_TRUE(policy.CanShowPauseAndResultNative()) << c.name;
        engine::DestroyImmediate(policy.Owner());
    }
    EXPECT_EQ(failing.Hits(), 1) << "no retry";
}

}  // namespace
