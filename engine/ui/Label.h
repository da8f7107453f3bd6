#pragma once
// Text drawn in the rectangle: UTF-8 (Chinese included), "\n" breaks lines, a font size in
// canvas units and an alignment inside the rectangle.

#include <string>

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

private:
    std::string text_;
    int fontSize_ = 14;
    Alignment alignment_ = Alignment::MiddleCenter;
};

}  // namespace engine
