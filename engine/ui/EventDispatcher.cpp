/*
 * Finds the graphics under a screen point and turns pointer presses, moves and releases into calls
 * on handler components. Both raycasts go through CollectHits, which reads the graphics registered
 * in UiRegistry. PointerDown resolves the handler objects and keeps them in presses_ under the
 * pointer id; PointerMove and PointerUp work from that record and do nothing without one, so a
 * press must come first.
 */
#include "engine/ui/EventDispatcher.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

namespace {

// Checks the canvas on each object from here up to the scene root, since one disabled canvas hides
// everything below it. A null canvas counts as not enabled.
bool CanvasesEnabled(const Canvas* c) {
    for (const SceneObject* o = c ? &c->Owner() : nullptr; o; o = o->Parent())
        if (auto* k = o->GetComponent<Canvas>(); k && !k->IsActiveAndEnabled()) return false;
    return c != nullptr;
}

// Every enabled filter on the graphic's own object must accept the point; filters on its parents
// are not asked.
bool FiltersAccept(const Graphic& g, Vector2 point) {
    const SceneObject& o = g.Owner();
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* f = dynamic_cast<RaycastFilter*>(c); f && !f->IsRaycastLocationValid(point, nullptr)) return false;
    }
    return true;
}

/// Nearest object at or above `from` with an enabled component implementing H.
template <class H>
SceneObject* HandlerObject(SceneObject* from) {
    // An object whose matching components are all disabled is passed over and the search goes on
    // to its parent.
    for (SceneObject* o = from; o; o = o->Parent())
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return o;
        }
    return nullptr;
}

/// Calls `f` on every enabled component of `o` implementing H (a handler may destroy others).
template <class H, class F>
void Send(SceneObject* o, F&& f) {
    if (!o) return;
    // Targets are gathered before the first call, so a handler that changes the object's component
    // list cannot upset the index loop.
    std::vector<Ref<Component>> targets;
    for (int i = 0; i < o->ComponentCount(); ++i)
        if (dynamic_cast<H*>(o->GetComponentAt(i))) targets.emplace_back(o->GetComponentAt(i));
    for (auto& t : targets) {
        Component* c = t.Get();
        // Checked just before each call, so a component destroyed or disabled by an earlier
        // handler gets no event.
        if (!c || !c->IsActiveAndEnabled()) continue;
        // One handler's standard exception is logged and the remaining handlers still run.
        try {
            f(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a pointer handler: ") + e.what(), c->Owner().Name());
        }
    }
}

}  // namespace

EventDispatcher* EventDispatcher::Current() {
    const auto& all = UiRegistry::Dispatchers();
    return all.empty() ? nullptr : all.front();
}

// Two passes keep the common case cheap: a rectangle test over every raycast target, then
// ordering and the costlier checks (groups, canvases, filters) only for those under the point.
void EventDispatcher::CollectHits(Vector2 point, size_t limit, std::vector<Graphic*>& out) {
    // The key is an index into keys rather than a pointer, because that vector may move its
    // entries as it grows. Sorting then swaps only these small pairs, not the paths.
    struct Candidate {
        Graphic* graphic;
        size_t key;
    };
    static std::vector<Canvas::DrawOrderKey> keys;  // reused: their paths keep their capacity
    std::vector<Candidate> candidates;
    uint64_t epoch = UiRegistry::Epoch();
    bool unchanged = UiRegistry::BeginRaycast(epoch);
    uint64_t pass = UiRegistry::NewPass();
    for (GraphicEntry& e : UiRegistry::Graphics()) {
        if (!e.rect) continue;
        // While BeginRaycast reports no change, an entry keeps the rectangle and inverse transform
        // of an earlier raycast, and only entries not cached yet are laid out.
        if (!unchanged || !e.cached) {
            const RectTransform::Layout& l = e.rect->EnsureLayout(epoch, pass);
            e.localRect = l.rect;
            e.fromScreen = l.fromScreen;
            e.invertible = l.invertible;
            e.cached = true;
        }
        // The point is taken into the graphic's own space, so a rotated or scaled graphic is
        // tested as a plain rectangle. Without an inverse it cannot be hit.
        if (!e.invertible || !e.localRect.Contains(e.fromScreen.Apply(point))) continue;
        Graphic* g = e.graphic;
        if (!g->RaycastTarget()) continue;
        // The slot written is the one the next candidate will own. With two candidates accepted,
        // slot 2 is filled; if that graphic is under no canvas, the next one overwrites slot 2.
        if (candidates.size() == keys.size()) keys.emplace_back();
        if (!Canvas::MakeDrawOrderKey(*g, keys[candidates.size()])) continue;
        candidates.push_back({g, candidates.size()});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return Canvas::Above(keys[a.key], keys[b.key]); });
    for (const Candidate& c : candidates) {
        // With a limit of 1 the costlier checks stop at the first candidate that passes them.
        if (out.size() >= limit) break;
        Graphic* g = c.graphic;
        if (!CanvasesEnabled(g->GetRectTransform()->GetCanvas())) continue;
        GroupOpacity::Effect groups = GroupOpacity::Resolve(g->Owner());
        if (!groups.blocksRaycasts || groups.alpha <= 0.0f) continue;
        if (RectMask::ClipsOut(*g, point)) continue;
        if (!FiltersAccept(*g, point)) continue;
        out.push_back(g);
    }
}

std::vector<EventDispatcher::Hit> EventDispatcher::RaycastAll(Vector2 point) {
    std::vector<Graphic*> hits;
    CollectHits(point, SIZE_MAX, hits);
    std::vector<Hit> out;
    out.reserve(hits.size());
    for (Graphic* g : hits) out.push_back(Hit{Ref<Graphic>(g), Ref<SceneObject>(&g->Owner())});
    return out;
}

std::optional<EventDispatcher::Hit> EventDispatcher::Raycast(Vector2 point) {
    std::vector<Graphic*> hits;
    CollectHits(point, 1, hits);
    if (hits.empty()) return std::nullopt;
    return Hit{Ref<Graphic>(hits.front()), Ref<SceneObject>(&hits.front()->Owner())};
}

void EventDispatcher::PointerDown(int pointerId, Vector2 point) {
    // A pointer pressed again while still down first ends its old press at the last known
    // position, so the earlier up handler is told before the record is replaced.
    if (presses_.count(pointerId)) PointerUp(pointerId, presses_[pointerId].lastPosition);
    auto hit = Raycast(point);
    SceneObject* hitObject = hit ? hit->object.Get() : nullptr;
    Press p;
    p.pressPosition = p.lastPosition = point;
    p.hit = hitObject;
    // Each kind of event is resolved separately, so a button may take the click while an object
    // above it takes the drag.
    p.down = HandlerObject<PointerDownHandler>(hitObject);
    p.click = HandlerObject<PointerClickHandler>(hitObject);
    p.drag = HandlerObject<DragHandler>(hitObject);
    p.up = HandlerObject<PointerUpHandler>(hitObject);
    // Stored before the handler runs, so PressedObject already answers for this press inside
    // OnPointerDown.
    presses_[pointerId] = p;
    PointerEventData e{pointerId, point, point, {}, p.hit};
    Send<PointerDownHandler>(p.down.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventDispatcher::PointerMove(int pointerId, Vector2 point) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    Press& p = it->second;
    // The delta is taken before lastPosition is overwritten: a move from (10, 5) to (14, 5) gives
    // (4, 0).
    PointerEventData e{pointerId, point, p.pressPosition, point - p.lastPosition, p.hit};
    p.lastPosition = point;
    // From here on p is not read, since a drag handler may end the press and erase its map entry.
    Ref<SceneObject> drag = p.drag;
    Send<DragHandler>(drag.Get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void EventDispatcher::PointerUp(int pointerId, Vector2 point) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    // The record is copied and erased before handlers run, so one that presses the same pointer
    // again starts a new press instead of ending this one twice.
    Press p = it->second;
    presses_.erase(it);
    auto hit = Raycast(point);
    SceneObject* hitObject = hit ? hit->object.Get() : nullptr;
    PointerEventData e{pointerId, point, p.pressPosition, point - p.lastPosition, Ref<SceneObject>(hitObject)};
    Send<PointerUpHandler>(p.up.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(e); });
    SceneObject* click = HandlerObject<PointerClickHandler>(hitObject);
    if (click && p.click.Get() == click)
        Send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
}

void EventDispatcher::Click(Vector2 point) {
    PointerDown(-1, point);
    PointerUp(-1, point);
}

SceneObject* EventDispatcher::PressedObject(int pointerId) const {
    // Answers with the object found for the click, not the one that got OnPointerDown; null as
    // well when the press met no click handler.
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.click.Get();
}

void EventDispatcher::OnEnable() {
    if (EventDispatcher* first = Current(); first && first != this)
        Log::Warning("More than one event dispatcher is enabled; only the first takes input", Owner().Name());
    UiRegistry::AddDispatcher(*this);
}

void EventDispatcher::OnDisable() {
    UiRegistry::RemoveDispatcher(*this);
    // Open presses are dropped without an up or click event, and a later PointerUp for them does
    // nothing.
    presses_.clear();
}

}  // namespace engine
