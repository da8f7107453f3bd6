/*
 * Moves components through create, enable, disable and destroy as the activation of their object
 * changes. The flags created_, enabledState_ and destroying_ record how far a component has come,
 * and the steps check them so that a hook is not run twice for one change. Hooks may destroy or
 * switch objects, so flags are written before a hook is called and weak handles are tested after
 * it.
 */
#include "engine/core/Lifecycle.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

bool ShouldBeActive(const SceneObject& o) {
    // Reads the parent's stored flag instead of walking up, so a parent has to be updated before
    // its children.
    if (!o.ActiveSelf() || o.GetScene() == nullptr || !o.GetScene()->IsLive()) return false;
    const SceneObject* p = o.Parent();
    return p ? p->ActiveInHierarchy() : true;
}

// A snapshot of weak handles: hooks may add or destroy components while the caller loops, and one
// destroyed in between reads as empty.
std::vector<Ref<Component>> ComponentsOf(const SceneObject& o) {
    std::vector<Ref<Component>> out;
    out.reserve(static_cast<size_t>(o.ComponentCount()));
    for (int i = 0; i < o.ComponentCount(); ++i) out.emplace_back(o.GetComponentAt(i));
    return out;
}

}  // namespace

void Lifecycle::ReportException(const Component& c, std::string_view hook, std::string_view what) {
    Log::Error("Exception in " + std::string(c.TypeName()) + "." + std::string(hook) + ": " + std::string(what),
               c.Owner().Name());
}

void Lifecycle::Create(Component& c) {
    // Set before the hook, so a nested activation does not create it again. A hook that throws
    // still counts as done.
    c.created_ = true;
    if (Engine* e = Engine::CurrentOrNull()) e->RegisterCreated(c);
    Guarded(c, "OnCreate", [&] { c.OnCreate(); });
}

void Lifecycle::Enable(Component& c) {
    c.enabledState_ = true;
    // Queued ahead of the hook because OnEnable may destroy c, which is not touched afterwards.
    if (!c.started_)
        if (Engine* e = Engine::CurrentOrNull()) e->QueueStart(c);
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
    c.enabledState_ = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::RefreshActivation(SceneObject& root) {
    // Pass 1: flags of the whole subtree, so callbacks see a consistent hierarchy. A node whose
    // state does not change shields its subtree (children depend only on their ancestors).
    std::vector<std::pair<Ref<SceneObject>, bool>> changed;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        bool next = !o->destroying_ && ShouldBeActive(*o);
        // Say A is switched off with children B, active, and C, already inactive. A and B go from
        // true to false and are recorded; C stays false and is dropped with its subtree.
        if (next == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = next;
        changed.emplace_back(Ref<SceneObject>(o), next);
        // Pushed in reverse so that child 0 is popped first.
        for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(o->GetChild(i));
    }
    // Pass 2: callbacks, parents before children, re-checking state after every callback since
    // a callback may flip activation (a component hiding its own object in OnCreate, say).
    for (auto& [ref, activated] : changed) {
        SceneObject* o = ref.Get();
        // Freed or flipped back by an earlier callback, so this entry is out of date.
        if (!o || o->activeInHierarchy_ != activated) continue;
        for (auto& cref : ComponentsOf(*o)) {
            Component* c = cref.Get();
            if (!c || c->destroying_) continue;
            if (activated) {
                if (!o->activeInHierarchy_) break;
                if (!c->created_) Create(*c);
                // OnCreate may have destroyed the component, or enabled it through a nested call,
                // so both are asked again here.
                if (cref && c->enabled_ && !c->enabledState_ && o->activeInHierarchy_) Enable(*c);
            } else {
                if (o->activeInHierarchy_) break;
                if (c->enabledState_) Disable(*c);
                if (cref) c->StopAllRoutines();
            }
        }
    }
}

void Lifecycle::ComponentAttached(Component& c) {
    SceneObject& o = c.Owner();
    if (!o.ActiveInHierarchy()) return;
    Ref<Component> keep(c);
    Create(c);
    if (keep && c.enabled_ && !c.enabledState_ && o.ActiveInHierarchy()) Enable(c);
}

void Lifecycle::EnabledChanged(Component& c) {
    // Nothing to do yet in these cases: RefreshActivation reads enabled_ when the object turns
    // active.
    if (!c.created_ || c.destroying_ || !c.Owner().ActiveInHierarchy()) return;
    if (c.enabled_ && !c.enabledState_) Enable(c);
    if (!c.enabled_ && c.enabledState_) Disable(c);
}

void Lifecycle::DestroyNow(Component& c) {
    if (c.destroying_) return;
    // Set before the hooks, so destroying c again from one of them returns at the check above.
    c.destroying_ = true;
    Ref<Component> keep(c);
    if (c.enabledState_) Disable(c);
    // A component that never got OnCreate gets no OnDestroy either.
    if (keep && c.created_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    if (!keep) return;
    c.StopAllRoutines();
    c.CancelAllCalls();
    if (Engine* e = Engine::CurrentOrNull()) e->UnregisterComponent(c);
    c.Owner().DetachComponent(c);  // frees it
}

void Lifecycle::DestroyNow(SceneObject& o) {
    if (o.destroying_) return;
    Ref<SceneObject> keep(o);
    // Everything below is going: lookups skip it and nothing below can be destroyed twice.
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* n = stack.back();
        stack.pop_back();
        n->destroying_ = true;
        subtree.push_back(n);
        for (int i = n->ChildCount() - 1; i >= 0; --i) stack.push_back(n->GetChild(i));
    }
    // Turned into weak handles before the first hook runs, since a hook may free some of these
    // nodes.
    std::vector<Ref<SceneObject>> refs(subtree.begin(), subtree.end());
    // OnDisable of what was active (destroying counts as inactive).
    if (o.activeInHierarchy_) RefreshActivation(o);
    // OnDestroy of every created component, parents first.
    for (auto& r : refs) {
        SceneObject* n = r.Get();
        if (!n) continue;
        for (auto& cref : ComponentsOf(*n)) {
            Component* c = cref.Get();
            if (!c || c->destroying_) continue;
            c->destroying_ = true;
            if (c->enabledState_) Disable(*c);
            if (cref && c->created_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            if (!cref) continue;
            // Comes after OnDestroy, so whatever that hook started is stopped as well.
            c->StopAllRoutines();
            c->CancelAllCalls();
            if (Engine* e = Engine::CurrentOrNull()) e->UnregisterComponent(*c);
        }
    }
    // A hook may have freed o already. Otherwise freeing waits until the loop is over, so a
    // child's OnDestroy can still reach its parent.
    if (!keep) return;
    auto self = o.DetachFromParent();  // frees the subtree when it goes out of scope
}

}  // namespace engine
