#pragma once
// The adapter of the Huawei application builds (HuaweiApk, HuaweiApkTest): failures are
// reported (StoreApkSdk), and a retry repeats only the platform login step.

#include "framework/platform/StoreApkSdk.h"

namespace ZEM::AdFrame {

class HwApkSdk : public StoreApkSdk {
public:
    /// Sends 100·c + 7 with "Hw Platform Login"; the answer reaches LoginCallbackRecevie.
    void LoginAgain() override;
};

}  // namespace ZEM::AdFrame
