/*
 * Decides at start whether the object stays visible and, on a click, puts the erase-and-quit
 * sequence behind a confirmation dialog. The dialog's action captures nothing, so it does not
 * depend on this component being alive when the player answers.
 */
#include "framework/platform/LogOffBtn.h"

#include "engine/core/Device.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/PlatformMessage.h"
#include "framework/platform/PlatformNotice.h"

namespace ZEM {

using AdFrame::Platform;

void LogOffBtn::OnStart() {
    Platform platform = AdFrame::AdMgr::Instance()->Platform;
    // One match is enough: a Huawei channel keeps the button even when the configured platform is
    // a different one.
    bool huawei = PlatformMessage::mChannel == PlatformMessage::PLATFORM_HUAWEI || platform == Platform::HuaweiApk ||
                  platform == Platform::HuaweiApkTest || platform == Platform::HuaweiRpkTest ||
                  platform == Platform::HuaweiRpk;
    if (!huawei) {
        Owner().SetActive(false);
        return;
    }
    // Reached only past the early return, so a hidden button gets no click action.
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(*this, [this] { BtnOnClick(); });
}

void LogOffBtn::BtnOnClick() {
    PlatformNotice::Confirm("是否注销", "注销后将退出游戏并清除游戏内的所有数据\n是否注销?", "注销", [] {
        engine::Settings::DeleteAll();
        // Written now: quitting saves too, but the erase must not depend on a clean exit.
        engine::Settings::Save();
        engine::Log::Info("LogOffBtn: every setting erased; quitting");
        engine::Application::Quit();
    });
}

}  // namespace ZEM
