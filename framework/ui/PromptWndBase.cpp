/*
 * Gives both windows their common setup and close action; ClosePromptWnd calls the virtual
 * OnHideAnimation, so the derived class decides whether a press fades the window or simply hides
 * it.
 */
#include "framework/ui/PromptWndBase.h"

#include "framework/ui/PromptWiring.h"

namespace ZEM {

void PromptWndBase::OnCreate() {
    thisGroup = GetComponent<engine::GroupOpacity>();
    prompt_wiring::AddCloseListener(CancleBtn, *this, [this] { ClosePromptWnd(); });
    prompt_wiring::AddCloseListener(closeBtn, *this, [this] { ClosePromptWnd(); });
}

void PromptWndBase::ClosePromptWnd() { StartRoutine(OnHideAnimation(nullptr)); }

void PromptWndBase::SetTexts(const std::string& title, const std::string& content) {
    if (titleText) titleText->SetText(title);
    if (contentText) contentText->SetText(content);
}

}  // namespace ZEM
