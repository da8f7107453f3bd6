#pragma once
// The treasure chest: a pop-up that pauses the game (on its first appearance) and asks the
// player to tap `open` again and again. Each tap pushes the bar forward by a random 40 to 59
// units with an eased slide on unscaled time (game time stands still meanwhile), the bar
// drains 0.15 units a frame between slides, and at targetProgress a rewarded video is asked
// for and the chest closes. One window per process, made from "UI/Wnd/TreasureWnd" and kept
// across scene loads; hidden and reused, never destroyed. Whether it may appear at all is the
// ad manager's treasure gate. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ZEM {

class TreasureWnd : public engine::Component {
public:
    engine::Ref<engine::Image> slider;            ///< the bar's background; its width is the full bar
    engine::Ref<engine::Image> hander;            ///< the bar's fill; its width shows the progress
    engine::Ref<engine::Button> open;             ///< the button the player taps
    float _fullWidth = 0.0f;                      ///< full bar width in canvas units (set at start-up, at least 0.0001)
    engine::Ref<engine::SceneObject> treasureGO;  ///< the chest group shown with the window, else the child "Treasure"
    float slideDuration = 0.35f;                  ///< seconds of one slide (unscaled)
    bool useEaseOut = true;                       ///< cubic ease-out of the slide
    float targetProgress = 0.7f;                  ///< progress at which the chest opens
    float _progress = 0.0f;                       ///< 0 … 1
    bool _sliding = false;
    float _slideElapsed = 0.0f;  ///< unscaled seconds into the slide
    float _slideFromP = 0.0f;
    float _slideToP = 0.0f;
    int stepMinPixels = 40;  ///< smallest push of one tap, in bar units
    int stepMaxPixels = 59;  ///< largest push of one tap (included)

    struct State {
        engine::Event<> TreasureShowReward;  ///< raised when the chest's rewarded video pays out
        engine::Ref<TreasureWnd> instance;   ///< the window in use
    };
    static State state;  ///< defined in the source file
    static inline engine::Event<>& TreasureShowReward = state.TreasureShowReward;
    static inline engine::Ref<TreasureWnd>& instance = state.instance;

    /// Shows the chest when the treasure gate is open: the window in use, else the first in
    /// the loaded scenes, else a new one from the template (logs "没有宝箱" without one).
    static void Open();
    /// The ad manager's treasure gate; false without a manager.
    static bool CanShowTreasure();

    /// Start-up: the chest group, the pause (or not, when the gate is shut), the bar, the tap.
    void OnStart() override;
    /// Shown again: the progress is read back from the fill.
    void OnEnable() override;
    /// Hidden: the game runs again.
    void OnDisable() override;
    /// The slide or the drain, on unscaled time.
    void OnUpdate() override;

private:
    void Tap();
    /// hander's width (current anchors) = _fullWidth × _progress.
    void ApplyFill();
    void RewardAndClose();
    bool HasBar() const { return hander && slider; }

    bool ready_ = false;  ///< start-up found the chest group
};

}  // namespace ZEM
