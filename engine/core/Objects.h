#pragma once
// Free functions over the scene model: destroy, keep across scene loads, and lookups in the
// loaded scenes. Lookups see objects active in the hierarchy only; when several match, the
// earliest created comes first.

#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Destroys at the end of the frame (children and components with it).
inline void Destroy(Object& target) { Engine::Current().Destroy(target); }
inline void Destroy(Object* target) {
    if (target) Engine::Current().Destroy(*target);
}
/// Destroys now; authoring tools and tests.
inline void DestroyImmediate(Object& target) { Engine::Current().DestroyImmediate(target); }
/// Keeps a root object (and its subtree) alive through scene loads.
inline void KeepAcrossSceneLoads(SceneObject& object) { Engine::Current().KeepAcrossSceneLoads(object); }

namespace detail {
/// Calls `visit` on every object active in the hierarchy of the loaded scenes (hierarchy
/// order, not creation order).
void VisitActiveObjects(const std::function<void(SceneObject&)>& visit);
/// The earliest created active object for which `match` holds, or nullptr.
SceneObject* EarliestActive(const std::function<bool(const SceneObject&)>& match);
/// Every active object for which `match` holds, in creation order.
std::vector<SceneObject*> ActiveByCreation(const std::function<bool(const SceneObject&)>& match);
/// Every active object, in creation order.
inline std::vector<SceneObject*> ActiveObjectsByCreation() {
    return ActiveByCreation([](const SceneObject&) { return true; });
}
}  // namespace detail

/// First active object with the tag, or nullptr.
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
/// First active object with the name, or nullptr.
SceneObject* FindByName(std::string_view name);

/// First live component of type T on an active object of the loaded scenes.
template <class T>
T* FindObjectOfType() {
    SceneObject* o = detail::EarliestActive([](const SceneObject& s) { return s.GetComponent<T>() != nullptr; });
    return o ? o->GetComponent<T>() : nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (SceneObject* o : detail::ActiveByCreation([](const SceneObject& s) { return s.GetComponent<T>() != nullptr; }))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace engine
