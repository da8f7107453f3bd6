/*
 * Combines the groups from an object upwards into one effect.
 */
#include "engine/ui/GroupOpacity.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

// Only NaN differs from itself; it becomes 0.
void GroupOpacity::SetAlpha(float a) { alpha_ = a == a ? Mathf::Clamp01(a) : 0.0f; }

GroupOpacity::Effect GroupOpacity::Resolve(const SceneObject& object) {
    Effect e;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (int i = 0; i < o->ComponentCount(); ++i) {
            auto* g = dynamic_cast<const GroupOpacity*>(o->GetComponentAt(i));
            if (!g || !g->Enabled()) continue;
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
            // Acted on after the object's other groups are counted. Alpha 0.5 below a parent's 0.5
            // gives 0.25, or 0.5 when the lower group ignores parents.
            stop = stop || g->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace engine
