/*
 * Fills the window, then either starts the timed hide or wires the confirm button. The timed path
 * raises isFading before it starts OnHideAnimation, so the shared loop lowers the opacity. A
 * button press arrives through ClosePromptWnd without raising the flag.
 */
#include "framework/ui/PromptNoBtnWnd.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/PromptWiring.h"

namespace ZEM {

using namespace engine;

void PromptNoBtnWnd::SetPrompt(const std::string& _title, const std::string& _content, bool _hasBtn, Callback _callBack,
                               Callback _confirmCallBack, Callback _fadeEndCallBack) {
    SetTexts(_title, _content);
    prompt_wiring::ShowButtons({closeBtn, ConfirmBtn, CancleBtn}, _hasBtn);
    Owner().SetActive(true);
    prompt_wiring::FullOpacity(thisGroup, *this);
    if (!_hasBtn) {
        StartRoutine(OnHideCoroutine(std::move(_fadeEndCallBack)));
        return;
    }
    prompt_wiring::WireConfirm(
        ConfirmBtn, *this, std::move(_callBack), [this] { ClosePromptWnd(); }, std::move(_confirmCallBack));
}

Routine PromptNoBtnWnd::OnHideCoroutine(Callback _fadeEndCallBack) {
    co_await WaitRealSeconds{1.5f};
    // Must come before OnHideAnimation starts, because FadeOut tests the flag before its first
    // step.
    isFading = true;
    StartRoutine(OnHideAnimation(std::move(_fadeEndCallBack)));
}

Routine PromptNoBtnWnd::OnHideAnimation(Callback _fadeEndCallBack) {
    // Unlike PromptWnd this does not raise isFading itself: only the auto-hide has set it.
    co_await prompt_wiring::FadeOut(*this, thisGroup, isFading, fadeSpeed, std::move(_fadeEndCallBack));
    Log::Info("OnHideAnimation");
    // FadeOut returns only once isFading is false, so this call hides the window.
    Owner().SetActive(isFading);
}

}  // namespace ZEM
