/*
 * Finds active objects in the loaded scenes by walking their trees with a stack. One walk serves
 * both kinds of lookup: EarliestActive keeps a running minimum of the creation serial, while
 * ActiveByCreation collects the matches and sorts them, because the walk itself follows the
 * hierarchy.
 */
#include "engine/core/Objects.h"

#include <algorithm>

namespace engine {

void detail::VisitActiveObjects(const std::function<void(SceneObject&)>& visit) {
    // Holds raw pointers, so visit must not destroy objects that are still to come.
    std::vector<SceneObject*> stack;
    for (Scene* s : Engine::Current().LoadedScenes()) {
        for (SceneObject* r : s->Roots()) stack.push_back(r);
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            // Drops the whole subtree, as nothing under an inactive object is active.
            if (!o->ActiveInHierarchy()) continue;
            visit(*o);
            for (int i = 0; i < o->ChildCount(); ++i) stack.push_back(o->GetChild(i));
        }
    }
}

SceneObject* detail::EarliestActive(const std::function<bool(const SceneObject&)>& match) {
    // One walk keeping the lowest creation serial; no list, no sort.
    SceneObject* best = nullptr;
    VisitActiveObjects([&](SceneObject& o) {
        // The serial is tested first to spare calls to match: with matching objects 7, 3 and 5 in
        // walk order, match runs for 7 and 3 but not for 5.
        if ((!best || o.CreationSerial() < best->CreationSerial()) && match(o)) best = &o;
    });
    return best;
}

std::vector<SceneObject*> detail::ActiveByCreation(const std::function<bool(const SceneObject&)>& match) {
    std::vector<SceneObject*> out;
    VisitActiveObjects([&](SceneObject& o) {
        if (match(o)) out.push_back(&o);
    });
    std::sort(out.begin(), out.end(),
              [](const SceneObject* a, const SceneObject* b) { return a->CreationSerial() < b->CreationSerial(); });
    return out;
}

SceneObject* FindWithTag(std::string_view tag) {
    return detail::EarliestActive([tag](const SceneObject& o) { return o.CompareTag(tag); });
}

std::vector<SceneObject*> FindAllWithTag(std::string_view tag) {
    return detail::ActiveByCreation([tag](const SceneObject& o) { return o.CompareTag(tag); });
}

SceneObject* FindByName(std::string_view name) {
    return detail::EarliestActive([name](const SceneObject& o) { return o.Name() == name; });
}

}  // namespace engine
