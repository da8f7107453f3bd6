// Web requests against a real server on 127.0.0.1: the result kinds, POST bodies and
// headers, many transfers finishing in any order, routines waiting on them, release with the
// routine, and certificate checks on HTTPS.

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebModule.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::net::WebModule;
using engine::net::WebRequest;
using engine::net::WebResult;
using testing_support::HttpAnswer;
using testing_support::HttpExchange;
using testing_support::LocalHttpServer;

// Bounds the number of frames, not the time, so a request that never finishes fails its test
// instead of looping forever.
constexpr int kFrameCap = 2'000'000;

class WebRequestTest : public testing_support::EngineFixture {
protected:
    // Adds the module to the fixture's engine. A test calls this before it sends, because a
    // request sent without the module fails at once.
    WebModule& Net(engine::net::WebModuleOptions options = {}) {
        return engine->AddModule<WebModule>(std::move(options));
    }
    /// Steps frames until `done` holds; false when the cap is reached first.
    bool StepUntil(const std::function<bool()>& done) {
        // The condition is tested before each step, so one that already holds costs no frame; the
        // check after the loop covers the last step.
        for (int i = 0; i < kFrameCap; ++i) {
            if (done()) return true;
            Step(1, 0.0f);
        }
        return done();
    }
};

// Keeps no state, so several server workers can call it at once. "/echo/" is six characters long,
// so "/echo/7" answers "7".
HttpAnswer Routes(const HttpExchange& ex) {
    if (ex.path == "/ok") return {200, "hello", "text/plain"};
    if (ex.path == "/missing") return {404, "not here", "text/plain"};
    if (ex.path == "/fail") return {500, "oops", "text/plain"};
    if (ex.path.rfind("/echo/", 0) == 0) return {200, ex.path.substr(6), "text/plain"};
    return {400, "bad path", "text/plain"};
}

// An HTTP error such as 404 is a ProtocolError that still carries its status and body. A refused
// connection never got an answer, so its status is 0 and its text empty. An empty errorFragment
// means that Error() must be empty too.
TEST_F(WebRequestTest, ResultKindsCarryStatusErrorAndResponseText) {
    Net();
    LocalHttpServer server(Routes);
    struct Case {
        std::string url;
        WebResult result;
        long status;
        std::string text;
        std::string errorFragment;
    } cases[] = {
        {server.BaseUrl() + "/ok", WebResult::Success, 200, "hello", ""},
        {server.BaseUrl() + "/missing", WebResult::ProtocolError, 404, "not here", "404"},
        {server.BaseUrl() + "/fail", WebResult::ProtocolError, 500, "oops", "500"},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/ok", WebResult::ConnectionError, 0, "",
         "connect"},
    };
    for (const auto& c : cases) {
        WebRequest r = WebRequest::Get(c.url);
        r.Send();
        // Even the refused connection must be reported in a later frame, so code after Send can
        // count on the request still being open.
        EXPECT_FALSE(r.IsDone()) << "a request must not finish inside Send: " << c.url;
        ASSERT_TRUE(StepUntil([&] { return r.IsDone(); })) << c.url;
        EXPECT_EQ(r.Result(), c.result) << c.url << " " << r.Error();
        EXPECT_EQ(r.ResponseCode(), c.status) << c.url;
        EXPECT_EQ(r.Text(), c.text) << c.url;
        if (c.errorFragment.empty())
            EXPECT_TRUE(r.Error().empty()) << r.Error();
        else
            EXPECT_NE(r.Error().find(c.errorFragment), std::string::npos) << c.url << " -> " << r.Error();
    }
}

TEST_F(WebRequestTest, PostSendsTheRawBodyAndHeaders) {
    Net();
    HttpExchange seen;
    // The handler writes `seen` on a server worker while the test reads it on its own thread, so
    // both sides take this lock.
    std::mutex m;
    LocalHttpServer server([&](const HttpExchange& ex) {
        std::lock_guard lock(m);
        seen = ex;
        return HttpAnswer{200, "ok"};
    });
    const std::string body = R"({"template_id":"模板","data":{"k":{"value":"v"}}})";
    WebRequest r = WebRequest::Post(server.BaseUrl() + "/send?x=1", body);
    r.SetHeader("Content-Type", "application/json");
    r.SetHeader("X-Game", "zem");
    // Sending from inside the polled condition works because IsSent guards it: the first poll
    // sends, later ones only look.
    ASSERT_TRUE(StepUntil([&] {
        if (!r.IsSent()) r.Send();
        return r.IsDone();
    }));
    ASSERT_EQ(r.Result(), WebResult::Success) << r.Error();
    std::lock_guard lock(m);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/send");
    EXPECT_EQ(seen.query, "x=1");
    EXPECT_EQ(seen.body, body);
    // The map compares names by exact spelling, and a missing header reads as an empty string,
    // which fails the comparison.
    EXPECT_EQ(seen.headers["Content-Type"], "application/json");
    EXPECT_EQ(seen.headers["X-Game"], "zem");
}

TEST_F(WebRequestTest, RefusedHeadersAndMissingModuleFailAtOnce) {
    {
        // This block runs before Net(), so there is no module to take the request. Nothing has to
        // listen on port 1, as the failure is there before any frame is stepped.
        WebRequest r = WebRequest::Get("http://127.0.0.1:1/ok");
        r.Send();
        ASSERT_TRUE(r.IsDone()) << "without a net module the request fails at once";
        EXPECT_EQ(r.Result(), WebResult::ConnectionError);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no net module"));
    }
    Net();
    WebRequest r = WebRequest::Get("http://127.0.0.1:1/ok");
    // A line break inside a value would end this header and start another one. The whole request
    // fails for it, not just the header.
    r.SetHeader("X-Evil", "a\r\nInjected: yes");
    r.Send();
    ASSERT_TRUE(r.IsDone());
    EXPECT_EQ(r.Result(), WebResult::ConnectionError);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Refused web request header"));
    WebRequest empty = WebRequest::Get("");
    empty.Send();
    EXPECT_EQ(empty.Result(), WebResult::ConnectionError);
}

TEST_F(WebRequestTest, ConcurrentRequestsFinishInAnyOrder) {
    Net();
    // The promise is the latch that holds the answer back. It is declared before the server, so it
    // is destroyed after the server has joined its workers.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    LocalHttpServer server([&](const HttpExchange& ex) {
        if (ex.path == "/held") {
            released.wait();  // the server thread holds this answer until the test lets it go
            return HttpAnswer{200, "late"};
        }
        return Routes(ex);
    });
    WebRequest held = WebRequest::Get(server.BaseUrl() + "/held");
    held.Send();
    // The vector grows without a reserve, so requests already sent are relocated while in flight
    // and must still receive their own answers.
    std::vector<WebRequest> quick;
    for (int i = 0; i < 20; ++i) {
        quick.push_back(WebRequest::Get(server.BaseUrl() + "/echo/" + std::to_string(i)));
        quick.back().Send();
    }
    ASSERT_TRUE(StepUntil([&] {
        for (auto& q : quick)
            if (!q.IsDone()) return false;
        return true;
    }));
    // Each request asked for a different number, so an answer delivered to the wrong request would
    // show here.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(quick[i].Result(), WebResult::Success) << quick[i].Error();
        EXPECT_EQ(quick[i].Text(), std::to_string(i));
    }
    EXPECT_FALSE(held.IsDone()) << "the held answer has not been sent yet";
    release.set_value();
    ASSERT_TRUE(StepUntil([&] { return held.IsDone(); }));
    EXPECT_EQ(held.Text(), "late");
    // The request objects are still alive at this point, so the count follows running transfers
    // and not existing requests.
    EXPECT_EQ(engine->GetModule<WebModule>()->ActiveCount(), 0);
}

// Records what its routine saw after waiting for a request.
class Fetcher : public engine::Component {
public:
    // The URL is taken by value because the routine outlives the call that created it. The request
    // lives in the coroutine's frame, so it is destroyed with the routine, whether that ends
    // normally or is cut short.
    engine::Routine Fetch(std::string url) {
        WebRequest r = WebRequest::Get(std::move(url));
        startedFrame = engine::Engine::Current().FrameCount();
        co_await r;
        resumedFrame = engine::Engine::Current().FrameCount();
        result = r.Result();
        text = r.Text();
    }
    // -1 marks a point not reached yet; tests poll resumedFrame for a value of 0 or more.
    int64_t startedFrame = -1;
    int64_t resumedFrame = -1;
    WebResult result = WebResult::InProgress;
    std::string text;
};

TEST_F(WebRequestTest, RoutineResumesBetweenFramesWithTheAnswer) {
    WebModule& net = Net();
    LocalHttpServer server(Routes);
    auto& fetcher = engine::SceneObject::Create("fetcher").AddComponent<Fetcher>();
    // StartRoutine runs the routine up to its co_await before returning, which is why one transfer
    // is active with no frame stepped. The path holds raw UTF-8 and must come back unchanged.
    fetcher.StartRoutine(fetcher.Fetch(server.BaseUrl() + "/echo/你好"));
    EXPECT_EQ(net.ActiveCount(), 1) << "co_await sends the request";
    ASSERT_TRUE(StepUntil([&] { return fetcher.resumedFrame >= 0; }));
    // Strictly greater: the routine may not go on in the frame that sent the request.
    EXPECT_GT(fetcher.resumedFrame, fetcher.startedFrame);
    EXPECT_EQ(fetcher.result, WebResult::Success);
    EXPECT_EQ(fetcher.text, "你好");
    EXPECT_EQ(net.ActiveCount(), 0);
}

TEST_F(WebRequestTest, RequestIsReleasedWhenItsRoutineEnds) {
    WebModule& net = Net();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    LocalHttpServer server([&](const HttpExchange&) {
        released.wait();
        return HttpAnswer{200, "too late"};
    });
    auto& holder = engine::SceneObject::Create("holder");
    auto& fetcher = holder.AddComponent<Fetcher>();
    fetcher.StartRoutine(fetcher.Fetch(server.BaseUrl() + "/held"));
    // Waiting for the hit proves that the request has reached the handler, so the destruction
    // below meets a transfer that is really in flight.
    ASSERT_TRUE(StepUntil([&] { return server.Hits() == 1; }));
    ASSERT_EQ(net.ActiveCount(), 1);
    engine::Destroy(holder);
    Step();
    EXPECT_EQ(net.ActiveCount(), 0) << "the transfer goes with the routine's frame";
    // Must happen before the test ends, since the server's destructor waits for the worker blocked
    // in the handler.
    release.set_value();
}

TEST_F(WebRequestTest, HttpsChecksTheServerCertificate) {
    LocalHttpServer server(Routes, LocalHttpServer::Scheme::HttpsSelfSigned);
    {
        Net();  // the system's CA store does not know the self-signed test authority
        WebRequest r = WebRequest::Get(server.BaseUrl() + "/ok");
        r.Send();
        ASSERT_TRUE(StepUntil([&] { return r.IsDone(); }));
        // The TLS handshake fails before any HTTP answer exists, so this is a ConnectionError and
        // not a ProtocolError.
        EXPECT_EQ(r.Result(), WebResult::ConnectionError);
        EXPECT_NE(r.Error().find("certificate"), std::string::npos) << r.Error();
    }
    // Trusting that authority, the same server is accepted (host name 127.0.0.1 matches).
    engine::Engine trusting;
    // The certificate file already exists, because the server's constructor writes it before
    // returning.
    trusting.AddModule<WebModule>(engine::net::WebModuleOptions{server.CertificateFile().string()});
    WebRequest r = WebRequest::Get(server.BaseUrl() + "/ok");
    r.Send();
    // This request belongs to the second engine, so the loop ticks that engine directly instead of
    // using StepUntil.
    for (int i = 0; i < kFrameCap && !r.IsDone(); ++i) trusting.Tick(0.0f);
    EXPECT_EQ(r.Result(), WebResult::Success) << r.Error();
    EXPECT_EQ(r.Text(), "hello");
}

}  // namespace
