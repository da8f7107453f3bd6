#pragma once
// Sets the scale factor of the root canvas on its object from the screen size: a constant
// factor, or a factor that fits a reference resolution to the screen, matching its width, its
// height or a blend of both (in log space, so 0.5 is the geometric mean of the two fits).

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode m);
    ScreenMatchMode MatchMode() const { return matchMode_; }
    void SetMatchMode(ScreenMatchMode m);
    /// 0 fits the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    /// Canvas units the layout is designed for; both parts must be > 0.
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    /// Factor of the constant mode.
    float ConstantScaleFactor() const { return scaleFactor_; }
    void SetConstantScaleFactor(float f);

    /// Scale factor for a screen of that many pixels.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    Vector2 referenceResolution_{1280.0f, 720.0f};
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
