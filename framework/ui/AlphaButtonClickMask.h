#pragma once
// Makes an irregular button clickable only where its picture is: the event dispatcher asks it
// before the image on the same object counts as hit, and it accepts a point only where the
// sprite's texture, sampled bilinearly, has an alpha above 0.1. The texture must be readable;
// one that is not is reported when the component starts, and the image then takes clicks on
// its whole rectangle.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace ZEM {

class AlphaButtonClickMask : public engine::Component, public engine::RaycastFilter {
public:
    engine::Ref<engine::Image> _image;  ///< the image on this object, taken when it starts

    /// Takes the image and checks that its sprite's texture can be read (errors logged).
    void OnStart() override;
    /// Called by the event dispatcher for points inside the image's rectangle.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;
};

}  // namespace ZEM
