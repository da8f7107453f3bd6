#pragma once
// The receiver component on the hidden object "UnityGameObject4Platform": the Android host
// delivers its answers here by object and method name, between frames, and this hands each
// one to the current SDK adapter (AdMgr::CurSdk), which on Android builds is an
// AndroidApkSdk. Created once by AndroidApkSdk::OnInit.

#include <string>

#include "engine/core/Component.h"
#include "framework/platform/AndroidBridgeProtocol.h"

namespace ZEM::AdFrame {

class Android2UnitySignalHandle : public engine::Component {
public:
    /// One host message (JSON text). Called by the engine's host messaging by name; a message
    /// arriving while no Android adapter is current is logged and dropped.
    void OnMessageFromPlatform2Unity(const std::string& strJson);

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add(AndroidBridgeProtocol::kReceiverMethod, &Android2UnitySignalHandle::OnMessageFromPlatform2Unity);
    }
};

}  // namespace ZEM::AdFrame
