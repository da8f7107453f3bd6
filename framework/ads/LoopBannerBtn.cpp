#include "framework/ads/LoopBannerBtn.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/LoopPlacement.h"

namespace ZEM::AdFrame {

bool LoopBannerBtn::hasLoop = false;

namespace {

const engine::ProcessStateReset kReset{"LoopBannerBtn", [] { LoopBannerBtn::hasLoop = false; }};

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
        engine::Log::Info(loop_placement::Banner().alreadyRunning, "ZEM_Ad_Frame");
        return;
    }
    ads->LoopBanner();
    hasLoop = true;
}

}  // namespace ZEM::AdFrame
