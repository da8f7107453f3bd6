/*
 * Registers graphics with UiRegistry while they are enabled and finds the rectangle each one
 * covers.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

// rect_ is left out, so the copy looks up its own rectangle.
Graphic::Graphic(const Graphic& o) : Component(o), color_(o.color_), raycastTarget_(o.raycastTarget_) {}

RectTransform* Graphic::GetRectTransform() const {
    // The cached rectangle is used only while it sits on this object.
    if (RectTransform* r = rect_.Get(); r && &r->Owner() == &Owner()) return r;
    rect_ = GetComponent<RectTransform>();
    return rect_.Get();
}

void Graphic::OnEnable() { UiRegistry::AddGraphic(*this); }
void Graphic::OnDisable() { UiRegistry::RemoveGraphic(*this); }

}  // namespace engine
