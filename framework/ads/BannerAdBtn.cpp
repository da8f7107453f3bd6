/*
 * Looks up the button once at start; each click then fetches AdMgr afresh and does nothing without
 * one.
 */
#include "framework/ads/BannerAdBtn.h"

#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame {

void BannerAdBtn::OnStart() {
    currentBtn = GetComponent<engine::Button>();
    if (!currentBtn) return;
    currentBtn->onClick.AddListener(*this, [] {
        if (AdMgr* ads = AdMgr::Instance()) ads->ShowBanner();
    });
}

}  // namespace ZEM::AdFrame
