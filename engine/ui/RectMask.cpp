/*
 * Decides whether a screen point is hidden by a mask on a graphic's object or above it. ClipsOut
 * climbs the parents and tests the point against the ScreenClipRect of each enabled mask, which
 * comes from the layout of the RectTransform beside it. No box is kept here, so each test follows
 * the current layout.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask::ScreenBox(const UiMatrix& toScreen, const Rect& r) {
    const Vector2 corners[4] = {toScreen.Apply({r.xMin(), r.yMin()}), toScreen.Apply({r.xMin(), r.yMax()}),
                                toScreen.Apply({r.xMax(), r.yMax()}), toScreen.Apply({r.xMax(), r.yMin()})};
    // A turn or a mirroring can make any of the corners the outermost one, so all four are
    // compared.
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectMask::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Boxes that do not meet give a negative difference: spans 0..10 and 20..30 give x0 = 20, x1 =
    // 10, and the width becomes 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect RectMask::ScreenClipRect() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect ? ScreenBox(rect->LocalToScreen(), rect->GetRect()) : Rect();
}

bool RectMask::ClipsOut(const Graphic& graphic, Vector2 point) {
    for (const SceneObject* o = &graphic.Owner(); o; o = o->Parent()) {
        if (!o->GetComponent<RectTransform>()) break;  // UI objects nest directly
        const RectMask* m = o->GetComponent<RectMask>();
        if (m && m->IsActiveAndEnabled() && !m->ScreenClipRect().Contains(point)) return true;
    }
    return false;
}

}  // namespace engine
