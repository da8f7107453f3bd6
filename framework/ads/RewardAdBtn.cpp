#include "framework/ads/RewardAdBtn.h"

#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame {

void RewardAdBtn::OnStart() {
    btn = GetComponent<engine::Button>();
    if (!btn) return;
    AdMgr* ads = AdMgr::Instance();
    if (!ads || !ads->CanShowTreasure()) return;  // left without an action for this scene
    btn->onClick.AddListener(*this, [] {
        if (AdMgr* mgr = AdMgr::Instance()) mgr->ShowReward(nullptr);
    });
}

}  // namespace ZEM::AdFrame
