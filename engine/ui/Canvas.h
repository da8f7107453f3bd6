#pragma once
// The root of a piece of screen UI. A root canvas (one with no canvas above it) covers the
// whole screen: its rectangle is the screen size divided by the scale factor, which comes
// from a CanvasScaler on the same object (or SetScaleFactor without one). A canvas inside
// another is an ordinary rectangle of its root; disabling it hides its subtree.
//
// Draw order: root canvases by SortingOrder (higher on top), equal orders by creation (later
// on top); inside a root canvas, depth-first pre-order of the objects (a later sibling and
// its children on top of an earlier one). CollectDrawList gives a renderer that order, with
// the screen box each graphic is clipped to by the masks above it (RectMask).

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

class Graphic;
class RectTransform;
class SceneObject;

/// One graphic to draw, in draw order.
struct CanvasDrawItem {
    const Graphic* graphic = nullptr;
    UiMatrix toScreen;   ///< from the graphic's rectangle space to screen pixels
    Rect rect;           ///< the graphic's rectangle in its own space
    float alpha = 1.0f;  ///< product of the group opacities above it (colour alpha not included)
    bool clipped = false;  ///< a RectMask at or above it clips it
    Rect clipRect;         ///< screen pixels it may cover, when clipped
};

class Canvas : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Canvas units to screen pixels; a nested canvas answers its root's factor.
    float ScaleFactor() const;
    /// The factor used when no enabled CanvasScaler sits on this object. Must be > 0.
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const;
    /// The root canvas this one belongs to (itself for a root).
    Canvas* RootCanvas() const;

    /// Recomputes every rectangle below this canvas now (rectangles are otherwise laid out
    /// lazily when read). Called by a renderer before drawing, or after a screen resize.
    void UpdateLayout() const;
    /// Appends every enabled graphic on an active object below this canvas, in draw order,
    /// leaving out subtrees of disabled nested canvases and of zero group opacity.
    void CollectDrawList(std::vector<CanvasDrawItem>& out) const;

    /// Where a graphic falls in the draw order: its root canvas, the sibling indices from
    /// there down to its object, and its place among the object's components.
    struct DrawOrderKey {
        const Canvas* root = nullptr;
        std::vector<int> path;
        int component = 0;
    };
    /// Fills `key` for `g`; false when the graphic is under no canvas.
    static bool MakeDrawOrderKey(const Graphic& g, DrawOrderKey& key);
    /// True when the graphic of `a` is drawn above the one of `b`.
    static bool Above(const DrawOrderKey& a, const DrawOrderKey& b);

    /// Enabled root canvases, bottom first.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// True when graphic `a` is drawn above graphic `b` (both must be under a root canvas).
    static bool DrawnAbove(const Graphic& a, const Graphic& b);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Clip {
        bool on = false;
        Rect rect;
    };
    void Walk(SceneObject& o, const RectTransform* parentRect, float alpha, Clip clip, uint64_t epoch,
              std::vector<CanvasDrawItem>* out) const;

    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
