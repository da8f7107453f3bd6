/*
 * Connects the object's button to the ad manager's native request, and stays idle when there is no
 * button.
 */
#include "framework/ads/NativeAdBtn.h"

#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame {

void NativeAdBtn::OnStart() {
    currentBtn = GetComponent<engine::Button>();
    if (!currentBtn) return;
    currentBtn->onClick.AddListener(*this, [this] {
        // The manager and nativeType are read at each click, so a placement changed after the
        // start still applies.
        if (AdMgr* ads = AdMgr::Instance()) ads->ShowNative(nativeType, false);
    });
}

}  // namespace ZEM::AdFrame
