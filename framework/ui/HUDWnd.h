#pragma once
// The HUD dialog window: a title, a content text, up to four buttons (close, middle, confirm,
// cancel) and a video badge on the confirm button. HUDMgr fills it from a HUDMessage; it lives
// under the HUD container, which survives scene loads, and is hidden and reused, never
// destroyed. Closing is immediate (CloseWnd) unless OnHideAnimation fades it; a message
// without buttons closes itself after 1.5 s of game time, so the wait stands still while
// game time is stopped.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/ui/HUDMessage.h"

namespace ZEM {

class HUDWnd : public engine::Component {
public:
    using Action = std::function<void()>;

    float fadeSpeed = 5.0f;                       ///< OnHideAnimation lowers the opacity by fadeSpeed × 0.01 a frame
    engine::Ref<engine::GroupOpacity> thisGroup;  ///< fetched when created, and again on use (ThisGroup)
    engine::Ref<engine::Canvas> thisCanvas;       ///< the window's own canvas, fetched when created
    bool isFading = false;
    engine::Ref<engine::Label> titleText;
    engine::Ref<engine::Label> contentText;
    engine::Ref<engine::Label> confirmText;
    engine::Ref<engine::Label> cancelText;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> middleBtn;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> cancleBtn;
    engine::Ref<engine::Image> videoImg;
    Action showAction;
    Action confirmAction;
    Action middleAction;  ///< never filled from a message
    Action cancelAction;
    Action hideAction;
    ZEM::Scale scale = static_cast<ZEM::Scale>(0);
    bool closeEnable = false;
    bool _closeOnConfirm = true;
    bool _closeOnCancel = true;

    /// Fills the window from the message and shows it on top of its siblings, then runs
    /// ShowAction. Without buttons it schedules CloseWnd 1.5 s of game time later; a refill
    /// cancels what an earlier fill scheduled, so only the latest message decides.
    void ShowWnd(const HUDMessage& _hudMessage);
    /// Hides the window, then runs hideAction; does nothing while closeEnable is false.
    void CloseWnd();
    /// Runs hideAction, then hides the window, whatever closeEnable says.
    void CloseWndImmediate();
    /// Fades out one step a frame; at 0.1 or less runs hideAction, then hides the window.
    /// A window without a group opacity is hidden at once.
    engine::Routine OnHideAnimation();
    /// The group opacity, fetched from the window when not known yet; nullptr without one.
    engine::GroupOpacity* ThisGroup();

    /// Fetches the group and canvas and wires the four buttons.
    void OnCreate() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("CloseWnd", &HUDWnd::CloseWnd);
    }

private:
    /// A button's handler: CloseWnd when `close`, then `action` (taken when clicked).
    void CloseThenRun(bool close, Action action);
};

}  // namespace ZEM
