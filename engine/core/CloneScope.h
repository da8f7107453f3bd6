#pragma once
// While a CloneScope is alive on this thread, copying an Object or a Ref whose anchor is in
// the scope's map yields the anchor reserved for the clone. Instantiate uses it so that
// references inside a cloned tree point at the clones and references outside stay shared.

#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    /// Reserves an anchor for the clone of `source`; returns it.
    Anchor* Reserve(const Object& source);
    /// The reserved anchor for `source`'s anchor, or nullptr.
    Anchor* Find(Anchor* source) const;

    static CloneScope* Current();

private:
    std::unordered_map<Anchor*, Anchor*> map_;
    CloneScope* previous_;
};

}  // namespace engine
