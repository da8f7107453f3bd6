#pragma once
// The garage's question panel: a title, a text, an accept and a cancel button. Each question
// replaces the buttons' listeners (the bindings content set up stay), so only the latest
// question's actions run; a click hides the panel, then runs its action. The cancel button
// can be hidden for questions that only need an "OK".

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace racingkit {

struct ConfirmPanel {
    using Action = std::function<void()>;

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> messageText;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> cancelButton;

    /// The accept button now runs `action` (after hiding the panel).
    void SetAccept(Action action);
    /// The cancel button is shown and now runs `action` (after hiding the panel).
    void SetCancel(Action action);
    void ShowCancel(bool shown);
    /// Shows the panel with these texts.
    void Show(const std::string& title, const std::string& message);
    void Hide();
    bool Visible() const { return panel && panel->ActiveSelf(); }
};

}  // namespace racingkit
