/*
 * Asks one question at a time through two reusable buttons. Callers set the actions first and call
 * Show last; SetCancel also brings back a cancel button that an earlier question hid.
 */
#include "racingkit/menu/ConfirmPanel.h"

namespace racingkit {

namespace {

void Replace(const engine::Ref<engine::Button>& button, const engine::Ref<engine::SceneObject>& panel,
             ConfirmPanel::Action action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // An empty action is allowed: the click then only hides the panel.
    button->onClick.AddListener(*button, [panel, action = std::move(action)] {
        // A copy: the action may ask the next question, which replaces this listener.
        ConfirmPanel::Action run = action;
        // Hiding comes before the action, because an action that shows the next question would
        // otherwise have its panel closed again.
        if (panel) panel->SetActive(false);
        if (run) run();
    });
}

}  // namespace

void ConfirmPanel::SetAccept(Action action) { Replace(acceptButton, panel, std::move(action)); }

void ConfirmPanel::SetCancel(Action action) {
    Replace(cancelButton, panel, std::move(action));
    ShowCancel(true);
}

void ConfirmPanel::ShowCancel(bool shown) {
    if (cancelButton) cancelButton->Owner().SetActive(shown);
}

void ConfirmPanel::Show(const std::string& title, const std::string& message) {
    if (titleText) titleText->SetText(title);
    if (messageText) messageText->SetText(message);
    if (panel) {
        panel->SetActive(true);
        panel->SetAsLastSibling();
    }
}

void ConfirmPanel::Hide() {
    if (panel) panel->SetActive(false);
}

}  // namespace racingkit
