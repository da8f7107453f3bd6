/*
 * Turns clicks on the object's button into ad manager calls: a single banner on the two Huawei
 * test platforms, elsewhere one start of the loop banner, remembered in a flag shared by all such
 * buttons.
 */
#include "framework/ads/LoopBannerBtn.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdLog.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/LoopPlacement.h"

namespace ZEM::AdFrame {

LoopBannerBtn::State LoopBannerBtn::state;

namespace {

const engine::ClassStateReset kReset{"LoopBannerBtn", LoopBannerBtn::state};

}  // namespace

void LoopBannerBtn::OnStart() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(*this, [this] { OnClick(); });
}

void LoopBannerBtn::OnClick() {
    AdMgr* ads = AdMgr::Instance();
    if (!ads) return;
    if (ads->Platform == Platform::HuaweiRpkTest || ads->Platform == Platform::HuaweiApkTest) {
        ads->ShowBanner();
        return;
    }
    if (hasLoop) {
        AdLog::Info(loop_placement::Banner().alreadyRunning);
        return;
    }
    ads->LoopBanner();
    // Set only after a manager was found, so a click without one leaves the flag clear and a later
    // click can still start the loop.
    hasLoop = true;
}

}  // namespace ZEM::AdFrame
