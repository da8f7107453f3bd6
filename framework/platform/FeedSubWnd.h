#pragma once
// The feed-subscription window of the TT and Bilibili mini-game builds, one per process, made
// from the template "UI/Wnd/FeedSubWnd" (or taken from the loaded scenes) and kept across
// scene loads. It offers to show the game in the host's recommended feed; once the game has
// been entered from the feed (sideIn, set by a platform integration) its confirm button,
// captioned "领取奖励" instead of "去订阅", raises FeedSubWndCallBack with 1 and closes.

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace ZEM {

class FeedSubWnd : public engine::Component {
public:
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Label> confirmBtnText;
    engine::Ref<engine::Label> appName;
    engine::Ref<engine::Label> descText;
    engine::Ref<engine::Label> subText;
    engine::Ref<engine::Image> appIcon;
    bool isRewarding = false;  ///< not used by the logic

    struct State {
        /// Raised with 1 by confirm once the game was entered from the feed.
        engine::Event<int> FeedSubWndCallBack;
        /// The game was entered from the feed; nothing here sets it.
        bool sideIn = false;
        engine::Ref<FeedSubWnd> instance;
    };
    static State state;
    static inline engine::Event<int>& FeedSubWndCallBack = state.FeedSubWndCallBack;
    static inline bool& sideIn = state.sideIn;
    static inline engine::Ref<FeedSubWnd>& instance = state.instance;
    /// Guards the find-or-create of Instance(); not state.
    static inline std::recursive_mutex instanceLock;

    /// The window; nullptr, with the path logged, when the template is missing.
    static FeedSubWnd* Instance();

    /// The app-name label takes the game's name; the window shows.
    void Show();
    void SetSubText(const std::string& text);
    void SetDescText(const std::string& text);
    /// Confirm caption: "领取奖励" once sideIn, "去订阅" before.
    void RefreshUI();
    /// Close hides; RefreshUI; confirm raises the callback with 1 and hides once sideIn.
    void OnStart() override;

    /// Hook into the mini-game runtime: asks it to open its feed ("navigateToScene" with
    /// {"scene":"feed"}); nothing happens without a runtime.
    void NavigateToScene();
};

}  // namespace ZEM
