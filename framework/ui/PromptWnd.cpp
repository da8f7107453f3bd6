/*
 * Offers two fills that share ShowFilled and differ in how they set up the buttons. Without
 * buttons, ShowFilled starts OnHideCoroutine, which leads to OnHideAnimation and the shared fade.
 * With buttons, the fill goes on to wire listeners that reach the same animation through
 * ClosePromptWnd.
 */
#include "framework/ui/PromptWnd.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/PromptWiring.h"

namespace ZEM {

using namespace engine;

bool PromptWnd::ShowFilled(const std::string& title, const std::string& content, bool hasBtn, Callback fadeEnd) {
    SetTexts(title, content);
    Owner().SetAsLastSibling();
    Owner().SetActive(true);
    prompt_wiring::FullOpacity(thisGroup, *this);
    if (!hasBtn) StartRoutine(OnHideCoroutine(std::move(fadeEnd)));
    return hasBtn;
}

void PromptWnd::SetPrompt(const std::string& _title, const std::string& _content, bool _hasBtn,
                          const std::string& _confirmBtnstring, Callback _callBack, Callback _confirmCallBack,
                          Callback _fadeEndCallBack) {
    if (confirmBtnText) confirmBtnText->SetText(_confirmBtnstring);
    prompt_wiring::ShowButtons({closeBtn, ConfirmBtn, CancleBtn}, _hasBtn);
    // Only a prompt without buttons uses the end callback; with buttons, ShowFilled drops it and
    // the confirm button is wired instead.
    if (!ShowFilled(_title, _content, _hasBtn, std::move(_fadeEndCallBack))) return;
    prompt_wiring::WireConfirm(
        ConfirmBtn, *this, std::move(_callBack), [this] { ClosePromptWnd(); }, std::move(_confirmCallBack));
}

void PromptWnd::SetPrompt(const std::string& _title, const std::string& _content, bool _hasBtn, Callback _callBack,
                          Callback _confirmCallBack, Callback _fadeEndCallBack, bool isLogin) {
    prompt_wiring::ShowButtons({ConfirmBtn, CancleBtn}, _hasBtn);
    prompt_wiring::ShowButtons({closeBtn}, false);
    // Passes a copy of the callback rather than moving it, because the wiring of cancel and close
    // below still needs it.
    if (!ShowFilled(_title, _content, _hasBtn, _fadeEndCallBack)) return;
    if (ConfirmBtn) {
        ConfirmBtn->onClick.RemoveAllListeners();
        if (_callBack) ConfirmBtn->onClick.AddListener(_callBack);
        if (isLogin)
            ConfirmBtn->onClick.AddListener(*this, [this] { ClosePromptWnd(); });
        else
            ConfirmBtn->onClick.RemoveAllListeners();  // drops `_callBack` again, as the login form does
        ConfirmBtn->onClick.AddListener([cb = _confirmCallBack] {
            if (cb) cb();
        });
    }
    // Also takes off the close listener that OnCreate attached, not just those of an earlier fill.
    if (CancleBtn) CancleBtn->onClick.RemoveAllListeners();
    if (_fadeEndCallBack) {
        Log::Info("取消");
        for (Button* b : {CancleBtn.Get(), closeBtn.Get()}) {
            if (!b) continue;
            // Close has not been cleared yet at this point; without this, the listener from
            // OnCreate would start a second fade on the same click.
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener(*this, [this] { ClosePromptWnd(); });
            // Needs no check for an empty callback, as the enclosing condition has made it; each
            // button holds its own copy.
            b->onClick.AddListener([cb = _fadeEndCallBack] { cb(); });
        }
    }
}

Routine PromptWnd::OnHideCoroutine(Callback _fadeEndCallBack) {
    co_await WaitRealSeconds{1.5f};
    StartRoutine(OnHideAnimation(std::move(_fadeEndCallBack)));
}

Routine PromptWnd::OnHideAnimation(Callback _fadeEndCallBack) {
    // Raised here rather than in the timed path, so FadeOut enters its loop whichever way the hide
    // was started.
    isFading = true;
    co_await prompt_wiring::FadeOut(*this, thisGroup, isFading, fadeSpeed, std::move(_fadeEndCallBack));
    // isFading is false again once FadeOut has returned, so the window is deactivated.
    Owner().SetActive(isFading);
}

}  // namespace ZEM
