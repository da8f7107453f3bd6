#pragma once
// The adapter for the editor and for builds without a real service: login succeeds at every
// call and every reward is granted at once.

#include "framework/ads/AdSdk.h"

namespace ZEM::AdFrame {

class EditorSdk : public AdSdk {
public:
    /// Raises AdMgr::OnLoginSuccess (when it has subscribers) at every call.
    void Login() override;
    /// Logs like the base, then calls `rewardSuccess` at once when one was given.
    void Reward(std::function<void()> rewardSuccess) override;
    /// Without an Android activity: the engine's device vibration and the error
    /// "Vibrate: currentActivity is null".
    void Vibrate(int64_t milliseconds) override;
};

}  // namespace ZEM::AdFrame
