// 10,000 live routines each waiting game seconds, all resumed in one frame, beside resuming
// the same number of bare coroutines by hand (the floor of coroutine switching).

#include <benchmark/benchmark.h>

#include <coroutine>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr int kRoutines = 10000;

class Waiter : public engine::Component {
public:
    engine::Routine Loop() {
        for (;;) co_await engine::WaitSeconds{0.01f};
    }
};

// Every frame is longer than the wait, so each routine resumes once per frame.
void BM_ResumeGameSecondWaiters10k(benchmark::State& state) {
    engine::Engine e;
    auto& w = engine::SceneObject::Create("w").AddComponent<Waiter>();
    for (int i = 0; i < kRoutines; ++i) w.StartRoutine(w.Loop());
    e.Tick(0.02f);
    for (auto _ : state) e.Tick(0.02f);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_ResumeGameSecondWaiters10k)->Unit(benchmark::kMicrosecond);

struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

Bare BareLoop() {
    for (;;) co_await std::suspend_always{};
}

void BM_BaselineBareCoroutines10k(benchmark::State& state) {
    std::vector<Bare> cs;
    for (int i = 0; i < kRoutines; ++i) cs.push_back(BareLoop());
    for (auto _ : state)
        for (auto& c : cs) c.h.resume();
    for (auto& c : cs) c.h.destroy();
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_BaselineBareCoroutines10k)->Unit(benchmark::kMicrosecond);

}  // namespace
