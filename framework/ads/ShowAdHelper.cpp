/*
 * Ties one moment of an object's life or input to one ad request. OnCreate attaches a listener
 * only for the input that whenShow names, the enable and disable hooks test whenShow themselves,
 * and all paths end in ShowAd, which picks the manager call from adType.
 */
#include "framework/ads/ShowAdHelper.h"

#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame {

void ShowAdHelper::OnCreate() {
    adButton = GetComponent<engine::Button>();
    adToggle = GetComponent<engine::Toggle>();
    // Decided once, at creation: setting whenShow to OnButtonClick later attaches no listener.
    if (adButton && whenShow == WhenShow::OnButtonClick)
        adButton->onClick.AddListener(*this, [this] { OnAdButtonClick(); });
    if (adToggle && whenShow == WhenShow::OnToggleChangeOn)
        adToggle->onValueChanged.AddListener(*this, [this](bool isOn) { OnAdToggleValueChanged(isOn); });
}

void ShowAdHelper::OnEnable() {
    if (whenShow == WhenShow::OnEnable) ShowAd();
}

void ShowAdHelper::OnDisable() {
    if (whenShow == WhenShow::OnDisable) ShowAd();
}

void ShowAdHelper::OnAdButtonClick() {
    // Tested again because whenShow is a public field and may have changed since the listener was
    // attached.
    if (whenShow == WhenShow::OnButtonClick) ShowAd();
}

void ShowAdHelper::OnAdToggleValueChanged(bool isOn) {
    if (isOn) ShowAd();
}

void ShowAdHelper::ShowAd() {
    // The manager is reached only for a kind this helper shows.
    switch (adType) {
        case AdType::Native:
            if (AdMgr* ads = AdMgr::Instance()) ads->ShowNative(NativeType::Other, false);
            break;
        case AdType::Reward:
            if (AdMgr* ads = AdMgr::Instance()) ads->ShowReward(nullptr);
            break;
        case AdType::Banner:
            if (AdMgr* ads = AdMgr::Instance()) ads->ShowBanner();
            break;
        // These kinds are named instead of left to a default, so a compiler's switch warning can
        // point out a newly added AdType.
        case AdType::Splash:
        case AdType::Interstitial:
        case AdType::cinema:
            break;
    }
}

}  // namespace ZEM::AdFrame
