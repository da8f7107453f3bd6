#include "framework/ui/HUDWnd.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "framework/ui/PromptWiring.h"

namespace ZEM {

using namespace engine;

namespace {

// Takes a copy: an action may refill this window (show the next dialog), which replaces the
// field while the action is still running.
void Run(HUDWnd::Action action) {
    if (action) action();
}

}  // namespace

void HUDWnd::OnCreate() {
    thisGroup = GetComponent<GroupOpacity>();
    thisCanvas = GetComponent<Canvas>();
    // The listeners read the flags and actions when clicked, so every later fill applies. The
    // action is taken before closing: the hide action may already refill the window.
    prompt_wiring::AddCloseListener(closeBtn, *this, [this] { CloseWnd(); });
    prompt_wiring::AddCloseListener(middleBtn, *this, [this] { CloseThenRun(true, middleAction); });
    prompt_wiring::AddCloseListener(confirmBtn, *this, [this] { CloseThenRun(_closeOnConfirm, confirmAction); });
    prompt_wiring::AddCloseListener(cancleBtn, *this, [this] { CloseThenRun(_closeOnCancel, cancelAction); });
}

void HUDWnd::CloseThenRun(bool close, Action action) {
    if (close) CloseWnd();
    Run(std::move(action));
}

void HUDWnd::ShowWnd(const HUDMessage& _hudMessage) {
    if (titleText) titleText->SetText(_hudMessage.Title);
    if (contentText) contentText->SetText(_hudMessage.Content);
    if (confirmText) confirmText->SetText(_hudMessage.ConfirmText);
    if (cancelText) cancelText->SetText(_hudMessage.CancelText);

    prompt_wiring::ShowButtons({closeBtn, confirmBtn, cancleBtn}, _hudMessage.BtnShow);
    prompt_wiring::ShowButtons({middleBtn}, _hudMessage.BtnShow && _hudMessage.MiddleBtnShow);
    if (closeBtn) closeBtn->SetInteractable(_hudMessage.CloseBtnEnable);
    if (videoImg) videoImg->Owner().SetActive(_hudMessage.ConfirmVideo);

    showAction = _hudMessage.ShowAction;
    confirmAction = _hudMessage.ConfirmAction;
    cancelAction = _hudMessage.CancelAction;
    hideAction = _hudMessage.HideAction;
    scale = _hudMessage.Scale;
    closeEnable = _hudMessage.CloseEnable;
    _closeOnConfirm = _hudMessage.CloseOnConfirm;
    _closeOnCancel = _hudMessage.CloseOnCancel;

    Owner().SetAsLastSibling();
    GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, 1.0f) * (static_cast<float>(scale) * 0.5f));
    if (GroupOpacity* group = ThisGroup()) group->SetAlpha(1.0f);

    Owner().SetActive(true);
    // An auto-close left over from an earlier fill would close this dialog early (one with
    // buttons, before the player answered) and run this message's HideAction for it. It is
    // settled before ShowAction, so a ShowAction that refills the window has the last word.
    CancelCalls("CloseWnd");
    if (!_hudMessage.BtnShow) CallLater("CloseWnd", 1.5f);
    Run(showAction);
}

void HUDWnd::CloseWnd() {
    if (!closeEnable) return;
    Owner().SetActive(false);
    Run(hideAction);
}

void HUDWnd::CloseWndImmediate() {
    Run(hideAction);
    Owner().SetActive(false);
}

Routine HUDWnd::OnHideAnimation() {
    if (!ThisGroup()) {
        Owner().SetActive(false);
        co_return;
    }
    isFading = true;
    co_await prompt_wiring::FadeOut(*this, thisGroup, isFading, fadeSpeed, [this] { Run(hideAction); });
    Owner().SetActive(false);
}

GroupOpacity* HUDWnd::ThisGroup() {
    if (!thisGroup) thisGroup = GetComponent<GroupOpacity>();
    return thisGroup.Get();
}

}  // namespace ZEM
