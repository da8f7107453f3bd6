#pragma once
// The description of one HUD dialog: texts, which buttons show, what each action does and
// how the window closes. Callers fill one and hand it to HUDMgr::ShowHUD; the window copies
// what it needs, so a message may be shown again or dropped afterwards.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "framework/ui/Scale.h"

namespace ZEM {

struct HUDMessage {
    using Action = std::function<void()>;

    int32_t ID = 101;            ///< for the caller; the window ignores it
    std::string Title = "提示";  ///< also the key the window is remembered under
    std::string Content = "提示内容";
    bool BtnShow = false;         ///< close, confirm and cancel shown; false closes after 1.5 s
    bool MiddleBtnShow = false;   ///< the middle button too (only with BtnShow)
    bool CloseBtnEnable = false;  ///< the close button reacts to clicks
    bool CloseEnable = true;      ///< CloseWnd may hide the window at all
    std::string ConfirmText = "确认";
    std::string CancelText = "取消";
    Action ShowAction;  ///< right after the window is shown
    Action ConfirmAction;
    Action CancelAction;
    Action HideAction;  ///< when the window is closed
    ZEM::Scale Scale = ZEM::Scale::Middle;
    bool ConfirmVideo = false;   ///< the video badge on the confirm button
    bool CloseOnConfirm = true;  ///< close before ConfirmAction runs
    bool CloseOnCancel = true;   ///< close before CancelAction runs

    HUDMessage() = default;
    HUDMessage(std::string _title, std::string _content) : Title(std::move(_title)), Content(std::move(_content)) {}
};

}  // namespace ZEM
