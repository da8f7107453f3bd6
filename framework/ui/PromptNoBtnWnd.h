#pragma once
// The leaner twin of PromptWnd, for scenes that hold one and call it directly: no confirm
// caption, no move to the front, and a fade started by a button hides the window after one
// frame without fading (only the 1.5 s auto-hide fades it).

#include <string>

#include "engine/core/Routine.h"
#include "framework/ui/PromptWndBase.h"

namespace ZEM {

class PromptNoBtnWnd : public PromptWndBase {
public:
    /// Fills and shows the window: like PromptWnd's normal fill, without the confirm caption
    /// and without bringing the window to the front.
    void SetPrompt(const std::string& _title, const std::string& _content, bool _hasBtn, Callback _callBack,
                   Callback _confirmCallBack, Callback _fadeEndCallBack);
    /// Marks the window fading and fades it out after 1.5 s of real time.
    engine::Routine OnHideCoroutine(Callback _fadeEndCallBack) override;
    /// Does not mark the window fading itself: only the auto-hide fades it, so a close from a
    /// button hides the window one frame later without fading.
    engine::Routine OnHideAnimation(Callback _fadeEndCallBack) override;
};

}  // namespace ZEM
