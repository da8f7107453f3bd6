#pragma once
// The sidebar guide window of the TT and Bilibili mini-game builds, one per process, made
// from the template "UI/Wnd/TTSliderWnd" (or taken from the loaded scenes) and kept across
// scene loads. It tells the player to enter the game from the host's sidebar; once the game
// has been entered that way (sideIn, set by a platform integration), its confirm button raises
// TTSliderReward, whose subscribers grant the reward, and closes the window.

#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace ZEM {

class TTSliderWnd : public engine::Component {
public:
    engine::Ref<engine::SceneObject> guiderPanel;  ///< the guidance panel, hidden with the window on confirm
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Label> confirmBtnText;
    engine::Ref<engine::Label> appName;
    engine::Ref<engine::Label> appName1;
    engine::Ref<engine::Image> appIcon;
    bool sideIn = false;  ///< the game was entered from the sidebar; nothing here sets it

    struct State {
        /// Raised by confirm once the game was entered from the sidebar.
        engine::Event<> TTSliderReward;
        engine::Ref<TTSliderWnd> instance;
    };
    static State state;
    static inline engine::Event<>& TTSliderReward = state.TTSliderReward;
    static inline engine::Ref<TTSliderWnd>& instance = state.instance;
    /// Guards the find-or-create of Instance(); not state.
    static inline std::recursive_mutex instanceLock;

    /// The window; nullptr, with the path logged, when the template is missing.
    static TTSliderWnd* Instance();

    /// Both app-name labels take the game's name; the window shows.
    void Show();
    /// Confirm caption "进入侧边栏"; close hides; confirm rewards and hides once sideIn.
    void OnStart() override;

    // ---- hooks into the mini-game runtime (nothing happens without one) ----
    /// Asks the runtime to open its sidebar ("navigateToScene" with {"scene":"sidebar"}).
    void NavigateToScene();
    /// Left to a platform integration; no runtime call is defined for it.
    void RequestPromotionActivity() {}
};

}  // namespace ZEM
