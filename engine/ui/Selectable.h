#pragma once
// Base of the controls the pointer operates (buttons, toggles, sliders): the `interactable`
// switch, combined with the groups above it.

#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    /// Own switch on and every group above allowing interaction.
    bool IsInteractable() const;

protected:
    /// Active, enabled and interactable: may react to the pointer now.
    bool CanReact() const { return IsActiveAndEnabled() && IsInteractable(); }

private:
    bool interactable_ = true;
};

}  // namespace engine
