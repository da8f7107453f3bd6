#pragma once
// The feed-subscription button of the TT and Bilibili mini-game builds: it fills and opens
// the feed-subscription window (FeedSubWnd) and, when the window reports a subscription,
// hides itself and says so in a toast. Shown only on those platforms, with feed ids
// configured (CustomFeedIds) and the settings value "FeedSubKey" below 1 (the button writes
// 0 when the key is absent).

#include <string>

#include "engine/core/Component.h"

namespace ZEM {

class FeedSubBtn : public engine::Component {
public:
    std::string feedSubKey = "FeedSubKey";  ///< settings key of the feed-subscription state

    /// Visibility, the click, and CheckCallBack on FeedSubWnd::FeedSubWndCallBack.
    void OnStart() override;
    void OnDestroy() override;
    /// Code 1: hide the button and toast "游戏订阅成功, 奖励发放"; other codes do nothing.
    void CheckCallBack(int code);
    /// Left to a platform integration; no runtime call is defined for it.
    void CheckScene() {}
};

}  // namespace ZEM
