/*
 * Keeps a number within its range and the fill rectangle in step with it. Presses and drags go
 * through FollowPointer to SetValue, and each change of value or range ends in Set, which clamps,
 * stores, shows and then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Slider::Clamped(float v) const {
    // NaN is the one value unequal to itself; it becomes the minimum.
    if (!(v == v)) v = min_;
    v = Mathf::Clamp(v, min_, max_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    bool changed = next != value_;
    value_ = next;
    ShowValue();
    // Raised last, so a handler that reads Value or the fill already sees the new state.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetRange(float min, float max) {
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    ShowValue();
}

void Slider::ShowValue() {
    if (RectTransform* fill = fillRect_.Get()) {
        fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
        fill->SetAnchorMax({NormalizedValue(), fill->AnchorMax().y});
    }
}

void Slider::FollowPointer(Vector2 screenPoint) {
    auto* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !rect->ScreenPointToLocalPoint(screenPoint, local)) return;
    Rect r = rect->GetRect();
    if (r.width <= 0.0f) return;
    // r.x is the left edge relative to the pivot: with width 200 and a centred pivot, local x 50
    // gives (50 + 100) / 200 = 0.75, or 7.5 in a range of 0..10.
    float t = Mathf::Clamp01((local.x - r.x) / r.width);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (CanReact()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (CanReact()) FollowPointer(e.position);
}

}  // namespace engine
