#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle. It sits beside the
// object's Transform: the Transform gives the local scale and the rotation (shown flat on the
// screen, so a turn about z turns the rectangle); the rectangle itself comes from anchors,
// pivot, anchored position and size delta, in canvas units. The rectangle of a root canvas
// is driven by the screen (see Canvas). Layout rules are in engine/ui/README.md.
//
// Results are cached per rectangle and recomputed on demand when a rect field, a scaler, the
// screen size, a local scale or rotation at or above it, or its parent has changed, so reading
// them is cheap. The parent rectangle is the one on the parent object: UI objects nest
// directly (an object with a RectTransform under one without is laid out on its own).

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UiMatrix.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

class Canvas;
class SceneObject;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    /// Copies the fields; the copy lays itself out afresh.
    RectTransform(const RectTransform& other);

    /// Anchor corners in fractions of the parent rectangle (0,0 lower-left, 1,1 upper-right).
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    /// Pivot in fractions of this rectangle; the point that anchoredPosition places.
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    /// Offset of the pivot from the anchors' reference point, in canvas units.
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    /// Size beyond the anchors' span (the plain size when both anchors coincide).
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    /// Lower-left and upper-right corners relative to the anchor corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    /// Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in its own space: x, y relative to the pivot, width and height.
    Rect GetRect() const;
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }

    /// Map from this rectangle's space to screen pixels (lower-left origin, y up).
    UiMatrix LocalToScreen() const;
    /// The screen point in this rectangle's space; false when the map cannot be inverted.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// Corners on the screen: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> ScreenCorners() const;

    /// The nearest canvas at or above this object, nullptr when there is none.
    Canvas* GetCanvas() const;
    /// The topmost canvas above it: the one that places it on the screen.
    Canvas* GetRootCanvas() const;
    /// The RectTransform of the parent object, nullptr when there is none.
    RectTransform* ParentRect() const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    friend class EventDispatcher;

    struct Layout {
        Layout() = default;
        Layout(const Layout&) {}  // a copy starts stale
        Layout& operator=(const Layout&) { return *this; }
        uint64_t epoch = 0;    ///< layout epoch it was computed in
        uint64_t pass = 0;     ///< validation pass that last confirmed it
        uint64_t version = 0;  ///< changes with every recompute (0: never computed)
        const SceneObject* parentObject = nullptr;
        Ref<SceneObject> parentAlive;  ///< tells a destroyed parent from a new one at its address
        const RectTransform* parentRect = nullptr;
        uint64_t parentVersion = 0;
        Vector3 scale;
        Quaternion rotation;
        Rect rect;
        UiMatrix toScreen;
        UiMatrix fromScreen;
        bool invertible = true;
        Ref<Canvas> canvas;
        Ref<Canvas> rootCanvas;
    };

    void Changed();
    const Layout& EnsureLayout() const { return EnsureLayout(UiRegistry::Epoch(), UiRegistry::NewPass()); }
    /// Revalidates (at most once per `pass`) and recomputes when an input changed.
    const Layout& EnsureLayout(uint64_t epoch, uint64_t pass) const;
    /// Lays this rectangle out from `parent` (already laid out, or nullptr).
    void Compute(const RectTransform* parent, uint64_t epoch) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Layout layout_;
};

}  // namespace engine
