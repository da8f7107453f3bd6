// Canvas of 2,000 elements: one pointer dispatch (press and release at a point that lands on a
// button), and recomputing every rectangle after a screen resize.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/base/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

constexpr int kPanels = 40;
constexpr int kRowsPerPanel = 24;  // each row: a button image and its caption label

/// The canvas, 40 full-screen panels of 24 rows (a button and its caption each) and 39 badges:
/// 1 + 40 × (1 + 24 × 2) + 39 = 2,000 rectangles, 1,959 of them raycast targets. The point
/// lies under a row of every panel, so 80 graphics are under it and the topmost must win.
struct Scene {
    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
    EventDispatcher* dispatcher = nullptr;
    int rects = 0;
    int clicks = 0;

    Scene() {
        ProcessState::ResetAll();
        engine = std::make_unique<Engine>();
        Device::SetScreenSize(1280, 720);
        auto& root = SceneObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetMatchWidthOrHeight(0.5f);
        rects = 1;
        for (int p = 0; p < kPanels; ++p) {
            auto& panel = SceneObject::Create("Panel" + std::to_string(p), root);
            auto& pr = panel.AddComponent<RectTransform>();
            pr.SetAnchors({0, 0}, {1, 1});
            pr.SetSizeDelta({-static_cast<float>(p), -static_cast<float>(p)});
            panel.AddComponent<Image>().SetRaycastTarget(false);
            ++rects;
            for (int r = 0; r < kRowsPerPanel; ++r) {
                auto& row = SceneObject::Create("Row", panel);
                auto& rr = row.AddComponent<RectTransform>();
                rr.SetAnchors({0, 1}, {1, 1});
                rr.SetPivot({0.5f, 1});
                rr.SetAnchoredPosition({0, -28.0f * r});
                rr.SetSizeDelta({-40, 26});
                row.AddComponent<Image>();
                row.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
                auto& caption = SceneObject::Create("Caption", row);
                auto& cr = caption.AddComponent<RectTransform>();
                cr.SetAnchors({0, 0}, {1, 1});
                cr.SetSizeDelta({0, 0});
                caption.AddComponent<Label>().SetText("按钮");
                rects += 2;
            }
        }
        for (int b = 0; rects < 2000; ++b, ++rects) {  // badges along the bottom edge
            auto& badge = SceneObject::Create("Badge", root);
            auto& br = badge.AddComponent<RectTransform>();
            br.SetAnchors({0, 0}, {0, 0});
            br.SetAnchoredPosition({20.0f + 30.0f * b, 20});
            br.SetSizeDelta({24, 24});
            badge.AddComponent<Image>();
        }
        dispatcher = &SceneObject::Create("EventSystem").AddComponent<EventDispatcher>();
        engine->Tick(1.0f / 60.0f);
    }
    ~Scene() {
        engine.reset();
        ProcessState::ResetAll();
    }
};

void BM_PointerDispatch(benchmark::State& state) {
    Scene scene;
    const Vector2 point{640, 720 - 28 * 3 - 13};  // the fourth row of the topmost panel
    for (auto _ : state) {
        scene.dispatcher->PointerDown(-1, point);
        scene.dispatcher->PointerUp(-1, point);
    }
    if (scene.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a dispatch missed the button");
    state.counters["rects"] = scene.rects;
}
BENCHMARK(BM_PointerDispatch)->Unit(benchmark::kMicrosecond);

// The same while something else in the world moves between dispatches (a vehicle, a camera):
// cached placements can no longer be trusted and every rectangle is revalidated.
void BM_PointerDispatchWhileTheWorldMoves(benchmark::State& state) {
    Scene scene;
    auto& mover = SceneObject::Create("Vehicle");
    const Vector2 point{640, 720 - 28 * 3 - 13};
    float x = 0.0f;
    for (auto _ : state) {
        mover.GetTransform().SetLocalPosition({x += 0.01f, 0, 0});
        scene.dispatcher->PointerDown(-1, point);
        mover.GetTransform().SetLocalPosition({x += 0.01f, 0, 0});
        scene.dispatcher->PointerUp(-1, point);
    }
    if (scene.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a dispatch missed the button");
}
BENCHMARK(BM_PointerDispatchWhileTheWorldMoves)->Unit(benchmark::kMicrosecond);

void BM_RelayoutAfterResize(benchmark::State& state) {
    Scene scene;
    bool portrait = false;
    for (auto _ : state) {
        portrait = !portrait;
        if (portrait)
            Device::SetScreenSize(720, 1280);
        else
            Device::SetScreenSize(1280, 720);
        scene.canvas->UpdateLayout();
    }
    state.counters["rects"] = scene.rects;
}
BENCHMARK(BM_RelayoutAfterResize)->Unit(benchmark::kMicrosecond);

}  // namespace
