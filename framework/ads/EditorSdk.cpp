#include "framework/ads/EditorSdk.h"

#include "engine/core/Device.h"
#include "engine/base/Log.h"
#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame {

void EditorSdk::Login() {
    AdSdk::Login();
    if (AdMgr::OnLoginSuccess.HasSubscribers()) AdMgr::OnLoginSuccess.Invoke();
}

void EditorSdk::Reward(std::function<void()> rewardSuccess) {
    AdSdk::Reward(rewardSuccess);
    if (rewardSuccess) rewardSuccess();
}

void EditorSdk::Vibrate(int64_t milliseconds) {
    AdSdk::Vibrate(milliseconds);
    // This build carries no Android host bridge, so there is never a current activity to
    // ask for its vibrator: the device's own vibration serves.
    engine::Device::Vibrate(milliseconds);
    engine::Log::Error("Vibrate: currentActivity is null", "ZEM_Ad_Frame");
}

}  // namespace ZEM::AdFrame
