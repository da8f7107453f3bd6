#pragma once
// An on/off control. A click flips it; every change of the value, by a click or by SetIsOn,
// raises onValueChanged with the new value (SetIsOnWithoutNotify does not). The optional
// graphic (a check mark) is enabled while the toggle is on.

#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
public:
    SceneEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    /// Sets the value; raises onValueChanged when it changed.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;

private:
    void ShowState();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace engine
