/*
 * Hides the object unless the channel or the configured platform is OPPO's; otherwise a click
 * becomes one static bridge request, which needs no adapter instance.
 */
#include "framework/platform/MoreBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/PlatformMessage.h"
#include "framework/platform/OppoApkSdk.h"

namespace ZEM {

void MoreBtn::OnStart() {
    // Either test suffices, so an OPPO channel overrides a different configured platform.
    bool oppo = PlatformMessage::mChannel == PlatformMessage::PLATFORM_OPPO ||
                AdFrame::AdMgr::Instance()->Platform == AdFrame::Platform::OppoApk;
    if (!oppo) {
        Owner().SetActive(false);
        return;
    }
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener(*this, [this] { MoreGameBtnOnClick(); });
}

void MoreBtn::MoreGameBtnOnClick() { AdFrame::OppoApkSdk::GameCenterMore(); }

}  // namespace ZEM
