#pragma once
// The components one per-frame callback goes to, in the order they were created. Removal
// leaves a hole (so a list can change while it is being walked) that a later compaction fills.

#include <cstddef>
#include <vector>

namespace engine {

class Component;

class DispatchList {
public:
    /// `slot` selects which of the component's three list positions this list uses.
    explicit DispatchList(int slot) : slot_(slot) {}

    void Add(Component& c);
    void Remove(Component& c);
    /// Drops the holes; only between walks.
    void Compact();
    size_t Size() const { return items_.size(); }
    Component* At(size_t i) const { return items_[i]; }
    size_t LiveCount() const { return items_.size() - holes_; }

private:
    std::vector<Component*> items_;
    size_t holes_ = 0;
    int slot_;
};

}  // namespace engine
