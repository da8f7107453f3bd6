// One frame dispatching the per-frame callback to 10,000 active components, beside a plain
// loop of virtual calls over the same number of heap objects (the floor any design pays).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr int kComponents = 10000;

class Spinner : public engine::Component {
public:
    void OnUpdate() override { ++ticks; }
    int ticks = 0;
};

void BM_FrameDispatch10k(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < kComponents; ++i) engine::SceneObject::Create("s").AddComponent<Spinner>();
    e.Tick(1.0f / 60.0f);  // starts everyone
    for (auto _ : state) e.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMicrosecond);

struct Plain {
    virtual ~Plain() = default;
    virtual void Update() { ++ticks; }
    int ticks = 0;
};

void BM_BaselineVirtualLoop10k(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (auto& p : items) p->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_BaselineVirtualLoop10k)->Unit(benchmark::kMicrosecond);

}  // namespace
