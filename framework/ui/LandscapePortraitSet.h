#pragma once
// Drives a canvas scaler by the screen's orientation: in landscape it fits the landscape
// reference resolution by height, in portrait the portrait one by width. Set up when it
// starts and whenever SetCanvasScaler is called (after a rotation, say).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasScaler.h"

namespace ZEM {

class LandscapePortraitSet : public engine::Component {
public:
    engine::Vector2 landscapeResolution{1280.0f, 720.0f};
    engine::Vector2 portraitResolution{720.0f, 1280.0f};
    engine::CanvasScaler::ScaleMode scaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    engine::CanvasScaler::ScreenMatchMode matchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    engine::Ref<engine::CanvasScaler> canvasScaler;  ///< found at set-up
    bool isLandscape = true;                         ///< the orientation at the last set-up

    /// Reads the orientation (landscape when wider than tall), finds the scaler (this object,
    /// else the enclosing canvas's object, else adds one here, logged) and applies the mode and
    /// the resolution of that orientation.
    void SetCanvasScaler();
    /// Stores the resolution; applies it at once when the last set-up found landscape.
    void SetLandscapeResolution(engine::Vector2 resolution);
    /// Stores the resolution; applies it at once when the last set-up found portrait.
    void SetPortraitResolution(engine::Vector2 resolution);

    void OnStart() override { SetCanvasScaler(); }
};

}  // namespace ZEM
