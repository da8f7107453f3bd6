#pragma once
// Text drawn in the rectangle: UTF-8 (Chinese included), "\n" breaks lines, a font size in
// canvas units and an alignment inside the rectangle; optionally bold, and with a drop
// shadow (a copy in the shadow colour drawn behind, offset) that keeps it readable over a
// moving 3D view.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Label : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Canvas units; at least 1.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment a) { alignment_ = a; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    /// The drop shadow: its colour (alpha 0: none) and its offset in canvas units (x right,
    /// y up; the usual shadow falls down and right, {2, -2}).
    Color ShadowColor() const { return shadowColor_; }
    Vector2 ShadowOffset() const { return shadowOffset_; }
    void SetShadow(Color color, Vector2 offset = {2.0f, -2.0f}) {
        shadowColor_ = color;
        shadowOffset_ = offset;
    }

private:
    std::string text_;
    int fontSize_ = 14;
    Alignment alignment_ = Alignment::MiddleCenter;
    bool bold_ = false;
    Color shadowColor_{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 shadowOffset_{2.0f, -2.0f};
};

}  // namespace engine
