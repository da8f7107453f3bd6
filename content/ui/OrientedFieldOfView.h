#pragma once
// A camera that widens its view on a portrait screen: the vertical field of view is
// `landscape` degrees when the screen is wider than tall and `portrait` degrees otherwise, so
// a narrow screen still shows the car and the road beside it. Applied when enabled and
// whenever the screen size changes; sits on the camera's object.

#include "engine/core/Component.h"

namespace content::ui_build {

class OrientedFieldOfView : public engine::Component {
public:
    float landscape = 60.0f;
    float portrait = 84.0f;

    void Apply();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ScreenChanged(int width, int height);
};

}  // namespace content::ui_build
