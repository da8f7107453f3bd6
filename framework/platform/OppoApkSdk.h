#pragma once
// The OPPO application adapter with the more-games request the more-games button uses. The
// ad manager never creates it (OppoApk builds get AndroidApkSdk); only its class operation
// is called.

#include "framework/platform/AndroidApkSdk.h"

namespace ZEM::AdFrame {

class OppoApkSdk : public AndroidApkSdk {
public:
    /// Asks the host to open its page of more games: message 12 with "".
    static void GameCenterMore() { SendUnityMessageToPlatform(EVENT_MORE, std::string()); }
};

}  // namespace ZEM::AdFrame
