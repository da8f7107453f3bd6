/*
 * Holds the counters and lists that the UI components share, in one State per engine that S()
 * fetches from the current engine. Layouts are checked against the epoch, which Invalidate and a
 * new screen size advance; passes and versions are plain serials. Graphic entries also carry
 * copies of placements, which are marked stale when the rectangle on their object comes or goes.
 */
#include "engine/ui/UiRegistry.h"

#include <algorithm>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The canvas model of one engine: a world's UI never sees another's.
struct State final : EngineRegistry {
    // Starts above the 0 in a fresh Layout and in raycastEpoch, so neither a layout never computed
    // nor the first raycast passes for current.
    uint64_t epoch = 1;
    uint64_t pass = 0;
    uint64_t version = 0;
    int width = 0;
    int height = 0;
    std::vector<GraphicEntry> graphics;
    uint64_t raycastEpoch = 0;
    uint64_t raycastClock = 0;
    std::vector<Canvas*> canvases;
    std::vector<EventDispatcher*> dispatchers;
};

State& S() { return Engine::Current().Registry<State>(); }

template <class T>
void AddOnce(std::vector<T*>& v, T& x) {
    if (std::find(v.begin(), v.end(), &x) == v.end()) v.push_back(&x);
}
template <class T>
void RemoveFrom(std::vector<T*>& v, T& x) {
    auto it = std::find(v.begin(), v.end(), &x);
    // Erasing in place keeps the order of the rest, which matters for dispatchers, as the first
    // enabled one is current.
    if (it != v.end()) v.erase(it);
}

}  // namespace

uint64_t UiRegistry::Epoch() {
    State& s = S();
    int w = Device::ScreenWidth();
    int h = Device::ScreenHeight();
    // The screen size is polled here, with no resize event needed. The stored size starts at 0, so
    // the first call with a real size also advances the epoch.
    if (w != s.width || h != s.height) {
        s.width = w;
        s.height = h;
        ++s.epoch;
    }
    return s.epoch;
}

void UiRegistry::Invalidate() { ++S().epoch; }

uint64_t UiRegistry::NewPass() { return ++S().pass; }
uint64_t UiRegistry::NewVersion() { return ++S().version; }

void UiRegistry::AddGraphic(Graphic& g) {
    auto& v = S().graphics;
    for (const auto& e : v)
        if (e.graphic == &g) return;
    GraphicEntry e;
    e.graphic = &g;
    // Null when the object has no rectangle yet; RectAttached fills it in later.
    e.rect = g.GetComponent<RectTransform>();
    v.push_back(e);
}

void UiRegistry::RemoveGraphic(Graphic& g) {
    auto& v = S().graphics;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].graphic == &g) {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

std::vector<GraphicEntry>& UiRegistry::Graphics() { return S().graphics; }

bool UiRegistry::BeginRaycast(uint64_t epoch) {
    State& s = S();
    // Placements can only have moved if a UI transform was edited (see Transform::SetWatched).
    uint64_t clock = Transform::WatchedRevision();
    // The new values are stored even when they differ, so a change is reported to one raycast
    // only, and that one has to refresh the entries' copies.
    bool unchanged = epoch == s.raycastEpoch && clock == s.raycastClock;
    s.raycastEpoch = epoch;
    s.raycastClock = clock;
    return unchanged;
}

void UiRegistry::RectAttached(const RectTransform& r) {
    // An entry that already has a rectangle keeps it; only empty ones take the new one.
    for (auto& e : S().graphics)
        if (&e.graphic->Owner() == &r.Owner() && !e.rect) {
            e.rect = &r;
            e.cached = false;
        }
}

void UiRegistry::RectDetached(const RectTransform& r) {
    for (auto& e : S().graphics)
        if (e.rect == &r) {
            const RectTransform* other = e.graphic->GetComponent<RectTransform>();  // skips one being destroyed
            e.rect = other == &r ? nullptr : other;
            // The copied placement belonged to the rectangle that is going away.
            e.cached = false;
        }
}

void UiRegistry::AddCanvas(Canvas& c) {
    AddOnce(S().canvases, c);
    // A canvas that comes or goes can change which rectangle is a root and so the layout of
    // everything below it.
    Invalidate();
}
void UiRegistry::RemoveCanvas(Canvas& c) {
    RemoveFrom(S().canvases, c);
    Invalidate();
}
const std::vector<Canvas*>& UiRegistry::Canvases() { return S().canvases; }

void UiRegistry::AddDispatcher(EventDispatcher& d) { AddOnce(S().dispatchers, d); }
void UiRegistry::RemoveDispatcher(EventDispatcher& d) { RemoveFrom(S().dispatchers, d); }
const std::vector<EventDispatcher*>& UiRegistry::Dispatchers() { return S().dispatchers; }

}  // namespace engine
