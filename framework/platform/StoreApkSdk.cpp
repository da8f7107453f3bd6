/*
 * Turns the failures and answers of the login chain into toasts and AdMgr events; the three
 * failure overrides differ only in their toast text and share Fail.
 */
#include "framework/platform/StoreApkSdk.h"

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "framework/ads/AdMgr.h"
#include "framework/platform/PlatformNotice.h"

namespace ZEM::AdFrame {

void StoreApkSdk::Fail(const char* toast) {
    PlatformNotice::ShortToast(toast);
    if (AdMgr::OnLoginFail.HasSubscribers()) AdMgr::OnLoginFail.Invoke();
}

void StoreApkSdk::AndroidAdInitFail() { Fail("初始化失败"); }
void StoreApkSdk::AndroidGameCenterInitFail() { Fail("游戏中心初始化失败"); }
void StoreApkSdk::AndroidLoginFail() { Fail("登录失败"); }

void StoreApkSdk::LoginCallbackRecevie(int resCode) {
    engine::Log::Info(std::string(TypeName()) + " LoginCallbackRecevie: " + engine::ToText(resCode), "ZEM_Ad_Frame");
    if (resCode != 1) {
        // This call is virtual, so a subclass that overrides AndroidLoginFail also receives every
        // login answer other than 1.
        AndroidLoginFail();
        return;
    }
    if (AdMgr::OnLoginSuccess.HasSubscribers()) AdMgr::OnLoginSuccess.Invoke();
}

}  // namespace ZEM::AdFrame
