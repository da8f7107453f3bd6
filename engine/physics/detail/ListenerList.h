#pragma once
// Private to engine/physics: the components of one object that may hear about a collider's
// contacts, worked out once and kept for as long as they provably stay the same. The list
// holds a handle to every component of the object but the collider and its body (which the
// module follows itself): a component destroyed empties its handle and one added changes the
// object's component count, so an unchanged count with every handle still set means the very
// same components, in the same order.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace engine::detail {

class ListenerList {
public:
    /// Brings the list up to date with `o`, on which `knownA` and `knownB` (either may be
    /// nullptr) sit and take no physics callbacks. True when a component of `o` takes them.
    bool Update(const SceneObject& o, const Component* knownA, const Component* knownB);
    /// The known components changed: work the list out afresh next time. (The entries stay
    /// readable until then.)
    void Forget() { componentCount_ = -1; }

    size_t Size() const { return others_.size(); }
    /// Whether entry `k` takes physics callbacks; its component, nullptr once destroyed.
    bool Takes(size_t k) const { return takes_[k] != 0; }
    Component* At(size_t k) const { return others_[k].Get(); }

private:
    int componentCount_ = -1;  ///< the object's count when worked out; -1: not worked out
    bool any_ = false;
    std::vector<Ref<Component>> others_;
    std::vector<uint8_t> takes_;
};

}  // namespace engine::detail
