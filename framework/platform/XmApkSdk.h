#pragma once
// The adapter of the Xiaomi application build (XiaomiApk): failures are reported
// (StoreApkSdk), and a retry runs the whole login chain again.

#include "framework/platform/StoreApkSdk.h"

namespace ZEM::AdFrame {

class XmApkSdk : public StoreApkSdk {
public:
    /// Login() again, from advertising initialisation on.
    void LoginAgain() override { Login(); }
};

}  // namespace ZEM::AdFrame
