#pragma once
// Clips the graphics of its object and everything below it to its rectangle: outside it
// nothing is drawn and the pointer hits nothing (a scroll view's viewport, a bar's window).
// Nested masks clip to their overlap. A mask clips to the screen-aligned box around its
// rectangle, so a turned mask clips to the box that holds it.

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

class Graphic;

class RectMask : public Component {
public:
    /// The screen box the mask lets through, in pixels; empty without a rectangle.
    Rect ScreenClipRect() const;

    /// True when an enabled mask at or above the graphic's object leaves `screenPoint` out.
    static bool ClipsOut(const Graphic& graphic, Vector2 screenPoint);
    /// The screen box around `rect` (in its own space) placed on the screen by `toScreen`.
    static Rect ScreenBox(const UiMatrix& toScreen, const Rect& rect);
    /// The overlap of two boxes (zero size when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace engine
