/*
 * Keeps the camera's field of view in step with the screen's orientation: enabling subscribes to
 * size changes and applies at once, and each change applies again.
 */
#include "content/ui/OrientedFieldOfView.h"

#include "engine/core/Device.h"
#include "engine/render/Camera.h"

namespace content::ui_build {

void OrientedFieldOfView::Apply() {
    // An object without a camera is left alone; a square screen counts as landscape.
    if (auto* camera = GetComponent<engine::Camera>())
        camera->SetFieldOfView(engine::Device::ScreenHeight() > engine::Device::ScreenWidth() ? portrait : landscape);
}

void OrientedFieldOfView::OnEnable() {
    engine::Device::ScreenSizeChanged().Add(this, &OrientedFieldOfView::ScreenChanged);
    Apply();
}

void OrientedFieldOfView::OnDisable() {
    engine::Device::ScreenSizeChanged().Remove(this, &OrientedFieldOfView::ScreenChanged);
}

void OrientedFieldOfView::ScreenChanged(int, int) { Apply(); }

}  // namespace content::ui_build
