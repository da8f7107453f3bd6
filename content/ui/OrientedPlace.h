#pragma once
// A UI rectangle that sits in one place when the screen is wider than tall and in another in
// portrait: the layout of a screen whose corners fill up differently at 1280×720 and at
// 720×1280 (a top-middle clock moves below the corner cards on a narrow screen). It applies
// the placement of the current orientation when enabled and whenever the screen size changes.

#include "content/ui/UiBuild.h"
#include "engine/core/Component.h"

namespace content::ui_build {

class OrientedPlace : public engine::Component {
public:
    Place landscape;
    Place portrait;
    bool configured = false;  ///< both places set; until then the rectangle is left alone

    /// Places the rectangle for the screen's orientation now.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ScreenChanged(int width, int height);
};

/// Keeps `o`'s current placement for landscape and gives it `portrait` on a portrait screen.
OrientedPlace& PlaceInPortrait(engine::SceneObject& o, const Place& portrait);
/// The placement `o`'s rectangle has now (default when it has none).
Place CurrentPlace(const engine::SceneObject& o);

}  // namespace content::ui_build
