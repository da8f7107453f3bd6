/*
 * Turns a screen size into a canvas scale factor, either a stored constant or one derived from the
 * reference resolution. Storing a setting, like enabling or disabling the component, invalidates
 * UiRegistry; a rejected value only logs an error and changes nothing.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    scaleMode_ = m;
    UiRegistry::Invalidate();
}

void CanvasScaler::SetMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    UiRegistry::Invalidate();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    UiRegistry::Invalidate();
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    // The negated comparison refuses NaN as well as zero and negatives; ComputeScaleFactor divides
    // by both parts.
    if (!(r.x > 0.0f) || !(r.y > 0.0f)) {
        Log::Error("A reference resolution must be positive in both directions", Owner().Name());
        return;
    }
    referenceResolution_ = r;
    UiRegistry::Invalidate();
}

void CanvasScaler::SetConstantScaleFactor(float f) {
    if (!(f > 0.0f) || !std::isfinite(f)) {
        Log::Error("A scale factor must be a positive number", Owner().Name());
        return;
    }
    scaleFactor_ = f;
    UiRegistry::Invalidate();
}

float CanvasScaler::ComputeScaleFactor(float sw, float sh) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    float fw = sw / referenceResolution_.x;
    float fh = sh / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(fw, fh);
        case ScreenMatchMode::Shrink:
            return std::max(fw, fh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // A 2560 by 720 screen against a 1280 by 720 reference fits by 2 and 1; the logs are 1
            // and 0, so a match of 0.5 gives 2^0.5, about 1.41.
            float logW = std::log2(fw);
            float logH = std::log2(fh);
            return std::exp2(logW + (logH - logW) * match_);
        }
    }
}

void CanvasScaler::OnEnable() { UiRegistry::Invalidate(); }
void CanvasScaler::OnDisable() { UiRegistry::Invalidate(); }

}  // namespace engine
