/*
 * Stands in for a real service: each call goes to the base adapter first, then gets its simulated
 * result before returning.
 */
#include "framework/ads/EditorSdk.h"

#include "engine/android/AndroidHost.h"
#include "engine/core/Device.h"
#include "framework/ads/AdLog.h"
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
    // Inside an Android host the host's vibrator serves; elsewhere the device's own.
    if (auto* activity = engine::android::AndroidHost::CurrentActivity()) {
        // Having an activity settles the choice: even without a vibrator service, the engine's
        // vibration is not tried.
        if (auto vibrator = activity->getSystemService("vibrator")) vibrator->vibrate(milliseconds);
        return;
    }
    engine::Device::Vibrate(milliseconds);
    AdLog::Error("Vibrate: currentActivity is null");
}

}  // namespace ZEM::AdFrame
