#pragma once
// The prompt window: a title, a content text and up to three buttons (confirm, cancel,
// close) over a group opacity. PromptManager fills and shows it; a button-less prompt hides
// itself after 1.5 s of real time with a per-frame fade, a prompt with buttons stays until
// one is pressed. Windows are hidden and reused, never destroyed.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "framework/ui/PromptWndBase.h"

namespace ZEM {

class PromptWnd : public PromptWndBase {
public:
    engine::Ref<engine::Label> confirmBtnText;

    /// Normal fill: texts, buttons per `_hasBtn`, brought to the front and shown at full
    /// opacity. Without buttons it hides itself after 1.5 s and then runs `_fadeEndCallBack`;
    /// with buttons a confirm runs `_callBack`, starts the fade-out, then `_confirmCallBack`.
    void SetPrompt(const std::string& _title, const std::string& _content, bool _hasBtn,
                   const std::string& _confirmBtnstring, Callback _callBack, Callback _confirmCallBack,
                   Callback _fadeEndCallBack);
    /// Login fill: the confirm caption stays and the close button is always hidden. With
    /// buttons, confirm runs `_callBack` and the fade-out only when `isLogin`, then
    /// `_confirmCallBack`; cancel loses its listeners; a given `_fadeEndCallBack` becomes the
    /// action of cancel and close, right after their fade-out starts.
    void SetPrompt(const std::string& _title, const std::string& _content, bool _hasBtn, Callback _callBack,
                   Callback _confirmCallBack, Callback _fadeEndCallBack, bool isLogin);
    engine::Routine OnHideCoroutine(Callback _fadeEndCallBack) override;
    /// Marks the window fading itself, so a button's close fades it out as well.
    engine::Routine OnHideAnimation(Callback _fadeEndCallBack) override;

private:
    /// Texts, front, shown at full opacity; without buttons the auto-hide starts. Returns
    /// `hasBtn` (whether the caller goes on to wire the buttons).
    bool ShowFilled(const std::string& title, const std::string& content, bool hasBtn, Callback fadeEnd);
};

}  // namespace ZEM
