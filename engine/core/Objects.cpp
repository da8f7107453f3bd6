#include "engine/core/Objects.h"

#include <algorithm>

namespace engine {

std::vector<SceneObject*> detail::ActiveObjectsByCreation() {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack;
    for (Scene* s : Engine::Current().LoadedScenes()) {
        for (SceneObject* r : s->Roots()) stack.push_back(r);
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->ActiveInHierarchy()) continue;
            out.push_back(o);
            for (int i = 0; i < o->ChildCount(); ++i) stack.push_back(o->GetChild(i));
        }
    }
    std::sort(out.begin(), out.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->CreationSerial() < b->CreationSerial(); });
    return out;
}

SceneObject* FindWithTag(std::string_view tag) {
    for (SceneObject* o : detail::ActiveObjectsByCreation())
        if (o->CompareTag(tag)) return o;
    return nullptr;
}

std::vector<SceneObject*> FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : detail::ActiveObjectsByCreation())
        if (o->CompareTag(tag)) out.push_back(o);
    return out;
}

SceneObject* FindByName(std::string_view name) {
    for (SceneObject* o : detail::ActiveObjectsByCreation())
        if (o->Name() == name) return o;
    return nullptr;
}

}  // namespace engine
