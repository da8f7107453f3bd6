/*
 * Turns anchors, pivot, position and size into a rectangle and a map to the screen, both cached in
 * layout_. Setters store their field and call Changed, which advances the epoch shared by the
 * engine's rectangles. Readers go through EnsureLayout, which confirms the parents first and runs
 * Compute when an input differs. Compute reads the parent's layout_ directly, so the parent must
 * be up to date before it runs.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

// layout_ is left out of the list, so it starts with version 0, which EnsureLayout takes as never
// computed. A new layout field must be added here or copies lose it.
RectTransform::RectTransform(const RectTransform& o)
    : Component(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      anchoredPosition_(o.anchoredPosition_),
      sizeDelta_(o.sizeDelta_) {}

void RectTransform::Changed() { UiRegistry::Invalidate(); }

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Changed();
}

// The pivot splits the size between the two sides: position 10, size 100 and pivot 0.5 give
// offsets -40 and 60.
Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One - pivot_);
}

// Moves the lower-left corner while the upper-right one stays. With position 10, size 100 and
// pivot 0.5, changing the offset from -40 to -20 gives size 80 and position 20, and OffsetMax is
// still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 off = v - OffsetMin();
    sizeDelta_ -= off;
    anchoredPosition_ += Vector2::Scale(off, Vector2::One - pivot_);
    Changed();
}

// The mirror case: the position takes the pivot's share of the growth, so OffsetMin stays where it
// was.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 off = v - OffsetMax();
    sizeDelta_ += off;
    anchoredPosition_ += Vector2::Scale(off, pivot_);
    Changed();
}

// Solves the size formula of Compute for sizeDelta: with a parent 400 wide and anchors 0 and 0.5,
// a size of 250 needs a sizeDelta of 50. The parent's size is read once, so with spread anchors a
// later change of the parent changes this size again. Without a parent rectangle the size goes in
// unchanged.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2{};
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Changed();
}

Rect RectTransform::GetRect() const { return EnsureLayout().rect; }
UiMatrix RectTransform::LocalToScreen() const { return EnsureLayout().toScreen; }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    const Layout& l = EnsureLayout();
    // Written even when the result is false; fromScreen is then the identity, so the caller gets
    // the screen point back.
    localPoint = l.fromScreen.Apply(screenPoint);
    return l.invertible;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Layout& l = EnsureLayout();
    return l.invertible && l.rect.Contains(l.fromScreen.Apply(screenPoint));
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    const Layout& l = EnsureLayout();
    const Rect& r = l.rect;
    return {l.toScreen.Apply({r.xMin(), r.yMin()}), l.toScreen.Apply({r.xMin(), r.yMax()}),
            l.toScreen.Apply({r.xMax(), r.yMax()}), l.toScreen.Apply({r.xMax(), r.yMin()})};
}

Canvas* RectTransform::GetCanvas() const { return EnsureLayout().canvas.Get(); }
Canvas* RectTransform::GetRootCanvas() const { return EnsureLayout().rootCanvas.Get(); }

RectTransform* RectTransform::ParentRect() const {
    SceneObject* p = Owner().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::OnCreate() {
    // Edits of a watched Transform count in WatchedRevision, by which BeginRaycast notices scale
    // and rotation changes that leave the epoch alone.
    GetTransform().SetWatched(true);
    UiRegistry::RectAttached(*this);
    Changed();
}

void RectTransform::OnDestroy() {
    UiRegistry::RectDetached(*this);
    Changed();
}

const RectTransform::Layout& RectTransform::EnsureLayout(uint64_t epoch, uint64_t pass) const {
    Layout& l = layout_;
    // A layout already confirmed in this pass is returned at once, so one pass checks a shared
    // ancestor only once.
    if (l.pass == pass && l.epoch == epoch) return l;
    // Valid when nothing it was computed from has changed: the epoch (rect fields, scalers,
    // screen), the parent and its layout, and this object's local scale and rotation.
    const SceneObject* parent = Owner().Parent();
    bool valid = l.version != 0 && l.epoch == epoch && l.parentObject == parent && (!parent || l.parentAlive);
    // A recomputed parent carries a new version, which makes its children recompute in turn. The
    // raw parentRect is followed only after the epoch matched, and destroying a RectTransform
    // advances the epoch.
    if (valid && l.parentRect) valid = l.parentRect->EnsureLayout(epoch, pass).version == l.parentVersion;
    if (valid) {
        const Transform& t = GetTransform();
        // Changes of the Transform do not advance the epoch, so its values are compared directly.
        valid = t.LocalScale() == l.scale && t.LocalRotation() == l.rotation;
    }
    if (!valid) {
        const RectTransform* parentRect = ParentRect();
        // The checks above may have stopped before reaching the parent. If they did reach it, this
        // call returns early, as the pass is the same.
        if (parentRect) parentRect->EnsureLayout(epoch, pass);
        Compute(parentRect, epoch);
    }
    l.pass = pass;
    return l;
}

void RectTransform::Compute(const RectTransform* parent, uint64_t epoch) const {
    Layout& l = layout_;
    l.epoch = epoch;
    l.version = UiRegistry::NewVersion();
    l.parentObject = Owner().Parent();
    l.parentAlive = Owner().Parent();
    l.parentRect = parent;
    l.parentVersion = parent ? parent->layout_.version : 0;
    const Transform& t = GetTransform();
    l.scale = t.LocalScale();
    l.rotation = t.LocalRotation();
    Canvas* own = GetComponent<Canvas>();
    Canvas* parentCanvas = parent ? parent->layout_.canvas.Get() : nullptr;
    Canvas* parentRoot = parent ? parent->layout_.rootCanvas.Get() : nullptr;
    l.canvas = own ? own : parentCanvas;
    // A canvas nested below another keeps the topmost one as its root and is laid out like any
    // other rectangle.
    l.rootCanvas = parentRoot ? parentRoot : own;

    if (own && !parentRoot) {
        // A root canvas covers the screen: its size is the screen's in canvas units.
        float sw = static_cast<float>(Device::ScreenWidth());
        float sh = static_cast<float>(Device::ScreenHeight());
        float sf = own->ScaleFactor();
        float w = sw / sf;
        float h = sh / sf;
        // On a 1920x1080 screen with scale factor 2 and a centred pivot, the rectangle is 960x540
        // starting at (-480, -270). The map doubles that and adds (960, 540), so the lower-left
        // corner lands on pixel (0, 0). The Transform's scale and rotation play no part.
        l.rect = Rect(-pivot_.x * w, -pivot_.y * h, w, h);
        l.toScreen = UiMatrix::Translation({pivot_.x * sw, pivot_.y * sh}) * UiMatrix::Scale(sf);
    } else {
        // Without a parent rectangle the anchors have nothing to span, so the size is sizeDelta
        // alone and anchoredPosition is in screen pixels.
        Rect pr = parent ? parent->layout_.rect : Rect();
        Vector2 span = anchorMax_ - anchorMin_;
        float w = span.x * pr.width + sizeDelta_.x;
        float h = span.y * pr.height + sizeDelta_.y;
        // The reference point lies at the pivot's fraction between the anchors. A parent with x =
        // -200 and width 400, anchors 0.25 and 0.75 and pivot 0.5 give -200 + 0.5 * 400 = 0.
        Vector2 anchorRef{pr.x + (anchorMin_.x + span.x * pivot_.x) * pr.width,
                          pr.y + (anchorMin_.y + span.y * pivot_.y) * pr.height};
        Vector2 pivotPos = anchorRef + anchoredPosition_;
        l.rect = Rect(-pivot_.x * w, -pivot_.y * h, w, h);

        Vector3 s = l.scale;
        Quaternion q = l.rotation;
        // The axes are turned in 3D and their z is dropped, so a turn of 60 degrees about y shows
        // the rectangle at half its width.
        Vector3 xAxis = q * Vector3{s.x, 0.0f, 0.0f};
        Vector3 yAxis = q * Vector3{0.0f, s.y, 0.0f};
        UiMatrix local = UiMatrix::FromAxes({xAxis.x, xAxis.y}, {yAxis.x, yAxis.y}, pivotPos);
        l.toScreen = parent ? parent->layout_.toScreen * local : local;
    }
    l.invertible = l.toScreen.Inverse(l.fromScreen);
}

}  // namespace engine
