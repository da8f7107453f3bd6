/*
 * Switches a rectangle between two stored placements as the screen turns: PlaceInPortrait fills
 * both and marks them configured, after which enabling and size changes lay it out.
 */
#include "content/ui/OrientedPlace.h"

#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace content::ui_build {

void OrientedPlace::Apply() {
    if (!configured) return;
    const bool tall = engine::Device::ScreenHeight() > engine::Device::ScreenWidth();
    Layout(Owner(), tall ? portrait : landscape);
}

void OrientedPlace::OnEnable() {
    engine::Device::ScreenSizeChanged().Add(this, &OrientedPlace::ScreenChanged);
    Apply();
}

void OrientedPlace::OnDisable() { engine::Device::ScreenSizeChanged().Remove(this, &OrientedPlace::ScreenChanged); }

void OrientedPlace::ScreenChanged(int, int) { Apply(); }

Place CurrentPlace(const engine::SceneObject& o) {
    const auto* r = o.GetComponent<engine::RectTransform>();
    if (!r) return {};
    return Place{r->AnchorMin(), r->AnchorMax(), r->Pivot(), r->AnchoredPosition(), r->SizeDelta()};
}

OrientedPlace& PlaceInPortrait(engine::SceneObject& o, const Place& portrait) {
    auto& place = o.GetOrAddComponent<OrientedPlace>();
    // Landscape is captured on the first call only: on a portrait screen a later call would find
    // the portrait placement in the rectangle and store that.
    if (!place.configured) place.landscape = CurrentPlace(o);
    place.portrait = portrait;
    place.configured = true;
    // An inactive object is placed by OnEnable instead.
    if (o.ActiveInHierarchy()) place.Apply();
    return place;
}

}  // namespace content::ui_build
