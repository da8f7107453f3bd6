/*
 * Each component stores its own index in the list, so a second add does nothing and removal needs
 * no search.
 */
#include "engine/core/DispatchList.h"

#include "engine/core/Component.h"

namespace engine {

void DispatchList::Add(Component& c) {
    if (c.dispatchSlot_[slot_] >= 0) return;
    c.dispatchSlot_[slot_] = static_cast<int>(items_.size());
    items_.push_back(&c);
}

void DispatchList::Remove(Component& c) {
    int i = c.dispatchSlot_[slot_];
    if (i < 0) return;
    items_[static_cast<size_t>(i)] = nullptr;
    c.dispatchSlot_[slot_] = -1;
    ++holes_;
}

void DispatchList::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    // Keeps the order: [A, null, C] becomes [A, C], and C's stored index drops from 2 to 1.
    for (Component* c : items_) {
        if (!c) continue;
        c->dispatchSlot_[slot_] = static_cast<int>(w);
        items_[w++] = c;
    }
    items_.resize(w);
    holes_ = 0;
}

}  // namespace engine
