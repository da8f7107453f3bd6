/*
 * Caches which components of an object take physics callbacks, and rebuilds that only when the
 * component count or a stored handle shows a change.
 */
#include "engine/physics/detail/ListenerList.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::detail {

bool ListenerList::Update(const SceneObject& o, const Component* knownA, const Component* knownB) {
    const int count = o.ComponentCount();
    if (count == componentCount_) {
        bool intact = true;
        for (const Ref<Component>& r : others_) intact = intact && r.Get() != nullptr;
        if (intact) return any_;
    }
    componentCount_ = count;
    any_ = false;
    others_.clear();
    takes_.clear();
    for (int i = 0; i < count; ++i) {
        Component* c = o.GetComponentAt(i);
        if (c == knownA || c == knownB) continue;
        const bool takes = c->Type().hasPhysicsCallbacks;
        // Components without callbacks are stored too: if one is destroyed and another added, the
        // count stays equal and only the emptied handle tells.
        others_.emplace_back(c);
        takes_.push_back(takes ? 1 : 0);
        any_ = any_ || takes;
    }
    return any_;
}

}  // namespace engine::detail
