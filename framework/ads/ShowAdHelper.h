#pragma once
// The general placement component: shows one kind of advertisement (native, rewarded video or
// banner) at one moment of its object's life, chosen in the scene: when enabled, when its
// button is clicked, when its toggle switches on, or when disabled. Splash, interstitial and
// cinema are not shown through it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/AdTypes.h"
#include "framework/ads/WhenShow.h"

namespace ZEM::AdFrame {

class ShowAdHelper : public engine::Component {
public:
    AdType adType = AdType::Banner;
    AdFrame::WhenShow whenShow = AdFrame::WhenShow::OnButtonClick;
    engine::Ref<engine::Button> adButton;  ///< the button on this object, taken when created
    engine::Ref<engine::Toggle> adToggle;  ///< the toggle on this object, taken when created

    /// Takes the button and toggle and listens to the one `whenShow` names.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnAdButtonClick();
    void OnAdToggleValueChanged(bool isOn);
    /// Native: an Other native; Reward: a video without a callback; Banner: a banner.
    void ShowAd();
};

}  // namespace ZEM::AdFrame
