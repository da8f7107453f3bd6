/*
 * Holds the parts of the SingleWindow lookup that do not depend on the window's type: making an
 * instance from a template, and discarding that instance when the wanted component is missing from
 * its tree.
 */
#include "framework/platform/SingleWindow.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Resources.h"

namespace ZEM::detail {

engine::SceneObject* InstantiateWindowTemplate(const char* path) {
    auto* prefab = engine::Resources::Load<engine::SceneObject>(path);
    if (!prefab) {
        engine::Log::Error(path);
        return nullptr;
    }
    return &engine::Instantiate(*prefab);
}

void RejectWindowTemplate(const char* path, std::string_view type, engine::SceneObject& made) {
    engine::Log::Error(std::string(path) + " has no " + std::string(type) + " component");
    engine::Destroy(made);
}

}  // namespace ZEM::detail
