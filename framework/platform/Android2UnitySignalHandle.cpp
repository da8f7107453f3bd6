/*
 * Passes each host message on unchanged to the current adapter, provided that adapter is an
 * AndroidApkSdk.
 */
#include "framework/platform/Android2UnitySignalHandle.h"

#include "engine/base/Log.h"
#include "framework/ads/AdMgr.h"
#include "framework/platform/AndroidApkSdk.h"

namespace ZEM::AdFrame {

void Android2UnitySignalHandle::OnMessageFromPlatform2Unity(const std::string& strJson) {
    // The cast gives null both for no adapter and for one of another kind, so one test covers
    // both.
    auto* sdk = dynamic_cast<AndroidApkSdk*>(AdMgr::CurSdk.Get());
    if (!sdk) {
        engine::Log::Error(
            "Android2UnitySignalHandle: no Android SDK adapter is current; host message dropped: " + strJson,
            "ZEM_Ad_Frame");
        return;
    }
    sdk->OnMessageFromPlatform2Unity(strJson);
}

}  // namespace ZEM::AdFrame
