#pragma once
// A banner for store review on the Huawei test builds: every enabling asks the adapter for a
// banner directly, bypassing the ad-limit policy, until the ad manager reports a banner shown
// (OnBannerShow). `hasShow` is shared by every instance and never cleared. On other platforms
// it does nothing.

#include "engine/core/Component.h"

namespace ZEM::AdFrame {

class TestBannerAdOnEnable : public engine::Component {
public:
    struct State {
        bool hasShow = false;
    };
    static State state;
    static inline bool& hasShow = state.hasShow;

    /// Subscribes to AdMgr::OnBannerShow (unsubscribed when destroyed).
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BannerShown();
};

}  // namespace ZEM::AdFrame
