#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle whose right anchor
// follows the value. A press or a drag on the slider moves the value to the pointer while it
// is interactable. Changes raise onValueChanged (SetValueWithoutNotify does not).

#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public PointerDownHandler, public DragHandler {
public:
    SceneEvent<float> onValueChanged;

    float Value() const { return value_; }
    /// Clamped to min..max (and rounded with whole numbers); notifies when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    /// Sets both bounds (swapped if given in reverse) and re-clamps the value.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    /// The value as a fraction 0..1 of the range.
    float NormalizedValue() const;
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void ShowValue();
    void FollowPointer(Vector2 screenPoint);

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fillRect_;
};

}  // namespace engine
