/*
 * Asks the ad manager for a native at each enabling, and does nothing while there is no manager.
 */
#include "framework/ads/NativeOnEnable.h"

#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame {

void NativeOnEnable::OnEnable() {
    if (AdMgr* ads = AdMgr::Instance()) ads->ShowNative(nativeType, false);
}

}  // namespace ZEM::AdFrame
