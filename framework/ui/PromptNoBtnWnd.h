#pragma once
// The leaner twin of PromptWnd, for scenes that hold one and call it directly: no confirm
// caption, no move to the front, and a fade started by a button hides the window after one
// frame without fading (only the 1.5 s auto-hide fades it).

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Label.h"

namespace ZEM {

class PromptNoBtnWnd : public engine::Component {
public:
    using Callback = std::function<void()>;

    float fadeSpeed = 5.0f;  ///< opacity falls by fadeSpeed × 0.01 per frame
    engine::Ref<engine::GroupOpacity> thisGroup;
    bool isFading = false;
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> contentText;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> ConfirmBtn;
    engine::Ref<engine::Button> CancleBtn;

    /// Fills and shows the window: like PromptWnd's normal fill, without the confirm caption
    /// and without bringing the window to the front.
    void SetPrompt(const std::string& _title, const std::string& _content, bool _hasBtn, Callback _callBack,
                   Callback _confirmCallBack, Callback _fadeEndCallBack);
    /// Starts the fade-out with no end callback (it hides the window one frame later).
    void ClosePromptWnd();
    /// Waits 1.5 s of real time, marks the window fading and fades it out.
    engine::Routine OnHideCoroutine(Callback _fadeEndCallBack);
    engine::Routine OnHideAnimation(Callback _fadeEndCallBack);

    void OnCreate() override;
};

}  // namespace ZEM
