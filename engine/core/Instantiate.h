#pragma once
// Cloning object trees. Instantiate deep-copies an object and everything below it with all
// components and their current field values. Handles (Ref) that point inside the copied tree
// are redirected to the copies; handles to anything outside (other objects, assets, shared
// records) stay shared. The clone is named after the original plus " (Clone)", keeps the
// original's active flag, and when active its components are created and enabled before
// Instantiate returns. A component type that cannot be copied is left out (logged).

#include <memory>
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Instantiator {
public:
    /// A copy as a root of the active scene (or under `parent`, keeping the local pose).
    static SceneObject& Clone(const SceneObject& original, SceneObject* parent);
    /// A copy placed at a world position and rotation.
    static SceneObject& Clone(const SceneObject& original, Vector3 position, Quaternion rotation, SceneObject* parent);

private:
    static std::unique_ptr<SceneObject> CopyTree(const SceneObject& original);
    static SceneObject& Place(std::unique_ptr<SceneObject> root, SceneObject* parent, const Vector3* position,
                              const Quaternion* rotation);
};

inline SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr) {
    return Instantiator::Clone(original, parent);
}
inline SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                SceneObject* parent = nullptr) {
    return Instantiator::Clone(original, position, rotation, parent);
}

/// Clones the object a component sits on (its root tree: the component's own object) and
/// returns the matching component of the clone.
template <class T>
    requires std::is_base_of_v<Component, T>
T& Instantiate(const T& original, SceneObject* parent = nullptr) {
    const SceneObject& src = original.Owner();
    SceneObject& clone = Instantiator::Clone(src, parent);
    int index = 0;
    for (int i = 0; i < src.ComponentCount(); ++i) {
        if (src.GetComponentAt(i) == &original) break;
        if (dynamic_cast<const T*>(src.GetComponentAt(i))) ++index;
    }
    auto all = clone.GetComponents<T>();
    return *all[static_cast<size_t>(index) < all.size() ? static_cast<size_t>(index) : 0];
}

}  // namespace engine
