// 100 concurrent GETs against a local server while the frame loop runs: every frame's
// length is measured while transfers are in flight, and the median and longest frame are
// reported (the longest must stay at or under 2 ms). One round runs before the measured ones
// to warm the process (libcurl's lazy set-up, the server's first connections); its longest
// frame is reported apart as cold_round_max_us. The baseline is the same engine's frame with
// no transfer at all. The argument is how many new transfers the module hands to curl per
// frame (0: the module's default).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/WebModule.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/LocalHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRequests = 100;

struct Round {
    double maxUs = 0;
    int frames = 0;
    int failures = 0;
};

/// Sends kRequests GETs at once and runs frames until all have finished, appending every
/// frame's length in microseconds to `frames`.
Round RunRound(const testing_support::LocalHttpServer& server, const engine::net::WebModuleOptions& options,
               std::vector<double>& frames) {
    engine::Engine e;
    auto& net = e.AddModule<engine::net::WebModule>(options);
    e.Tick(1.0f / 60.0f);
    std::vector<engine::net::WebRequest> requests;
    requests.reserve(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        requests.push_back(engine::net::WebRequest::Get(server.BaseUrl() + "/r/" + std::to_string(i)));
        requests.back().Send();
    }
    Round r;
    while (net.ActiveCount() > 0) {
        auto t0 = Clock::now();
        e.Tick(1.0f / 60.0f);
        double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        frames.push_back(us);
        r.maxUs = std::max(r.maxUs, us);
        ++r.frames;
    }
    for (auto& q : requests)
        if (q.Result() != engine::net::WebResult::Success) ++r.failures;
    return r;
}

void BM_Frames100ConcurrentGets(benchmark::State& state) {
    testing_support::LocalHttpServer server([](const testing_support::HttpExchange& ex) {
        return testing_support::HttpAnswer{200, "answer " + ex.path};
    });
    engine::net::WebModuleOptions options;
    if (state.range(0) > 0) options.maxStartsPerFrame = static_cast<int>(state.range(0));
    std::vector<double> frames;
    Round cold = RunRound(server, options, frames);
    frames.clear();
    int failures = cold.failures;
    int64_t frameCount = 0;
    for (auto _ : state) {
        Round r = RunRound(server, options, frames);
        failures += r.failures;
        frameCount += r.frames;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame_median_us"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
    state.counters["frame_p99_us"] = frames.empty() ? 0.0 : frames[frames.size() * 99 / 100];
    state.counters["frame_max_us"] = frames.empty() ? 0.0 : frames.back();
    state.counters["cold_round_max_us"] = cold.maxUs;
    state.counters["frames_per_round"] = static_cast<double>(frameCount) / static_cast<double>(state.iterations());
    state.counters["failed_requests"] = failures;
    if (failures > 0) state.SkipWithError("some requests did not succeed");
}
BENCHMARK(BM_Frames100ConcurrentGets)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0)->Arg(8)->Arg(16)->Arg(100);

void BM_BaselineFrameWithoutTransfers(benchmark::State& state) {
    engine::Engine e;
    e.AddModule<engine::net::WebModule>();
    for (auto _ : state) e.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_BaselineFrameWithoutTransfers)->Unit(benchmark::kMicrosecond);

}  // namespace
