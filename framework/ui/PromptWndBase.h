#pragma once
// What the two prompt windows share: their fields, the close and cancel buttons that fade the
// window out, and the fill of the title and content texts. PromptWnd is the window the prompt
// manager fills; PromptNoBtnWnd is its leaner twin for scenes that hold one and call it
// directly. They differ only where their fills and fades differ (see each class).

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Label.h"

namespace ZEM {

class PromptWndBase : public engine::Component {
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

    /// Starts the fade-out with no end callback.
    void ClosePromptWnd();
    /// Waits 1.5 s of real time, then fades out.
    virtual engine::Routine OnHideCoroutine(Callback _fadeEndCallBack) = 0;
    /// Lowers the opacity one step per frame; at 0.1 or less runs the callback, then hides.
    virtual engine::Routine OnHideAnimation(Callback _fadeEndCallBack) = 0;

    /// Takes the group opacity of the window and wires close and cancel to ClosePromptWnd.
    void OnCreate() override;

protected:
    /// Sets the title and content texts (absent labels are skipped).
    void SetTexts(const std::string& title, const std::string& content);
};

}  // namespace ZEM
