/*
 * Listens to the object's toggle and turns each switch to on into a native request. The manager is
 * looked up at that moment, so it need not exist yet when the listener is attached.
 */
#include "framework/ads/NativeAdToggle.h"

#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame {

void NativeAdToggle::OnStart() {
    btn = GetComponent<engine::Toggle>();
    if (btn) btn->onValueChanged.AddListener(*this, [this](bool isOn) { OnValueChange(isOn); });
}

void NativeAdToggle::OnValueChange(bool isOn) {
    if (!isOn) return;
    if (AdMgr* ads = AdMgr::Instance()) ads->ShowNative(nativeType, false);
}

}  // namespace ZEM::AdFrame
