#pragma once
// The description of one resource offer for AddResourceWnd: texts, which buttons show, the
// exchange line (what is given and what is received) and the caller's actions. Every
// constructor starts from the defaults below.

#include <functional>
#include <string>
#include <utility>

#include "framework/economy/ResourceType.h"

namespace ZEM::ResourceFrame {

struct AddResourceMessage {
    using Action = std::function<void()>;

    int Id = 101;  ///< the caller's; the window ignores it
    std::string Title = "提示";
    std::string Content = "提示内容";
    bool BtnShow = true;              ///< video and close buttons (and the exchange button, see ExchangeShow)
    bool CloseBtnEnable = false;      ///< not read by the window
    bool CloseEnable = true;          ///< whether CloseWnd may close the window
    std::string RewardText = "获取";  ///< caption of the video button
    std::string ExchangeText = "确认兑换";
    std::string CancelText = "关闭";
    bool ExchangeShow = false;                                   ///< the exchange line and the exchange button
    ResourceType ResourceTypeExChangeFrom = ResourceType::Coin;  ///< given
    ResourceType ResourceTypeExChangeTo = ResourceType::Power;   ///< received
    float ExChangeFromNum = 500.0f;
    float ExChangeToNum = 1.0f;
    Action rewardAction;        ///< after a successful rewarded video
    Action ExChangeAction;      ///< when the exchange button is pressed
    Action CancelAction;        ///< when the close button is pressed
    Action ShowAction;          ///< when the window has been shown
    Action HideAction;          ///< when the window finishes hiding
    bool ConfirmVideo = false;  ///< not read by the window

    AddResourceMessage() = default;
    AddResourceMessage(std::string _title, std::string _content)
        : Title(std::move(_title)), Content(std::move(_content)) {}
};

}  // namespace ZEM::ResourceFrame
