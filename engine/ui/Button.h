#pragma once
// A clickable control. A click (press and release on it) raises onClick while the button is
// active, enabled and interactable; a click on a non-interactable button is swallowed, not
// passed to what lies beneath. onClick.RemoveAllListeners() drops the listeners added by code
// and keeps the bindings content set up.

#include "engine/core/SceneEvent.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    SceneEvent<> onClick;

    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
