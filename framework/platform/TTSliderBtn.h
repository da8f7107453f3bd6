#pragma once
// The sidebar button of the TT and Bilibili mini-game builds: it opens the sidebar guide
// window (TTSliderWnd). Shown only on those platforms while the settings value
// "siderBarString" is 0 or less (the button writes 0 when the key is absent; a platform
// integration that finishes the sidebar reward writes more).

#include <string>

#include "engine/core/Component.h"

namespace ZEM {

class TTSliderBtn : public engine::Component {
public:
    std::string siderBarString = "siderBarString";  ///< settings key of the sidebar state

    /// Visibility, the click, and CheckScene on TTSliderWnd::TTSliderReward.
    void OnStart() override;
    void OnDestroy() override;
    /// Hook into the mini-game runtime: asks whether it has a sidebar entry ("checkScene"
    /// with {"scene":"sidebar"}); an answer {"isExist": false} hides the button. Nothing
    /// happens without a runtime.
    void CheckScene();
};

}  // namespace ZEM
