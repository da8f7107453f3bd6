/*
 * Picks one of two reference resolutions from the screen's shape and pushes it to a canvas scaler.
 * SetCanvasScaler stores the orientation and scaler it found, and the two setters rely on both to
 * decide whether a new resolution applies now or waits for the next set-up.
 */
#include "framework/ui/LandscapePortraitSet.h"

#include "engine/core/Device.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace ZEM {

using namespace engine;

void LandscapePortraitSet::SetCanvasScaler() {
    isLandscape = Device::ScreenWidth() > Device::ScreenHeight();

    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler)
        if (Canvas* canvas = Owner().GetComponentInParent<Canvas>()) scaler = canvas->GetComponent<CanvasScaler>();
    if (!scaler) {
        scaler = &Owner().AddComponent<CanvasScaler>();
        Log::Info("添加了CanvasScaler组件到: " + Owner().Name());
    }
    canvasScaler = scaler;

    scaler->SetUiScaleMode(scaleMode);
    scaler->SetMatchMode(matchMode);
    // 1280x720 gives 1 (height); 720x1280 gives 0 (width), as does a square screen, which counts
    // as portrait.
    scaler->SetMatchWidthOrHeight(isLandscape ? 1.0f : 0.0f);
    scaler->SetReferenceResolution(isLandscape ? landscapeResolution : portraitResolution);
}

void LandscapePortraitSet::SetLandscapeResolution(Vector2 resolution) {
    landscapeResolution = resolution;
    if (isLandscape && canvasScaler) canvasScaler->SetReferenceResolution(resolution);
}

void LandscapePortraitSet::SetPortraitResolution(Vector2 resolution) {
    portraitResolution = resolution;
    if (!isLandscape && canvasScaler) canvasScaler->SetReferenceResolution(resolution);
}

}  // namespace ZEM
