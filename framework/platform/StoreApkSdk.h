#pragma once
// What the Huawei, Xiaomi and Honor application builds share: their launch page must show a
// retry page when login fails, so every failure of the login chain becomes a short toast and
// AdMgr::OnLoginFail, and every login answer becomes OnLoginSuccess (again at every success
// answer: LoginSuccess is not used) or a failure. HwApkSdk and XmApkSdk add their retries.

#include "framework/platform/AndroidApkSdk.h"

namespace ZEM::AdFrame {

class StoreApkSdk : public AndroidApkSdk {
public:
    /// Toast "初始化失败", then OnLoginFail.
    void AndroidAdInitFail() override;
    /// Toast "游戏中心初始化失败", then OnLoginFail.
    void AndroidGameCenterInitFail() override;
    /// Toast "登录失败", then OnLoginFail.
    void AndroidLoginFail() override;
    /// Code 1 raises OnLoginSuccess; any other code is AndroidLoginFail().
    void LoginCallbackRecevie(int resCode) override;

private:
    static void Fail(const char* toast);
};

}  // namespace ZEM::AdFrame
