#pragma once
// Base of everything a canvas draws (images, labels): a colour and whether the pointer can
// hit it. Enabled graphics on active objects are known to the event dispatcher; a graphic
// needs a RectTransform on its object, whose rectangle is what it covers.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Hit by the pointer (and so blocking what lies beneath).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    /// The rectangle on this object, nullptr when it has none.
    RectTransform* GetRectTransform() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::White;
    bool raycastTarget_ = true;
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
