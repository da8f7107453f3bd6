#pragma once
// A sprite drawn over the rectangle, tinted by the colour; a filled image shows only the
// `fillAmount` part of it (a bar or a radial wipe). A plain image (no sprite) may have
// rounded corners, and any image a soft vertical shade (darker towards its lower edge);
// both are drawing only and leave what the pointer hits unchanged.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Empty when none is set or it has been destroyed (a plain coloured rectangle).
    Sprite* GetSprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* s) { sprite_ = s; }
    Type GetType() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    /// 0..1, clamped; drawn only for Type::Filled.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    /// Radius of the corners in canvas units (0: square), for plain images; drawn at most
    /// half the shorter side. A sprite or a radial wipe draws square.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    /// Brightness of the lower edge relative to the upper one, 0..2 (1: even colour).
    float BottomShade() const { return bottomShade_; }
    void SetBottomShade(float shade);

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    float cornerRadius_ = 0.0f;
    float bottomShade_ = 1.0f;
};

}  // namespace engine
