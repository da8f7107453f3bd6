#pragma once
// The autoplay bot: one object kept across scene loads that plays the game the way a player
// does. It goes through the menu (MenuPilot), plays the stage with the strategy of the mode
// (AutoplayStrategies), leaves the stage through the stage UI's Exit once the stage is
// decided (the result panel's when it shows, else the pause panel's), waits for the menu
// again and then quits the game with one status line:
//
//   autoplay: mode=1 level=0 vehicle=SMOKE outcome=finished place=1/5 race_time=97.40
//             gold_before=10000 gold_after=13186 stage_time=101.22s
//
// `gold_before` is the stored balance when the stage starts (after any purchase in the
// menu), `gold_after` the stored balance back in the menu (race reward and the stage's gold
// credited), `stage_time` the game seconds from the stage's start to the outcome. Each part
// has a budget of real time (the engine's unscaled clock); running out of it, or a menu
// that lacks what was asked for, ends the run with outcome "timeout" or "error" and exit
// code 1 (0 when the stage reached an outcome and the menu came back).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/stage/autoplay/AutoplayOptions.h"
#include "game/stage/autoplay/AutoplayStrategy.h"
#include "game/stage/autoplay/MenuPilot.h"

class AutoplayBot : public engine::Component {
public:
    struct State {
        engine::Ref<AutoplayBot> instance;
        bool done = false;
        int exitCode = 1;
        std::string statusLine;
    };
    static State state;

    static constexpr float kMenuSeconds = 120.0f;    ///< budget from the start to the stage's load
    static constexpr float kStageSeconds = 1200.0f;  ///< budget of one stage (game time may run faster)
    static constexpr float kLeaveSeconds = 60.0f;    ///< budget from the outcome back to the menu

    /// Creates the bot in the active scene (kept across scene loads) and seeds the engine's
    /// random stream when the options carry a seed.
    static AutoplayBot& Start(const AutoplayOptions& options);
    static bool Done() { return state.done; }
    /// 0 when the stage reached an outcome and the menu came back, else 1.
    static int ExitCode() { return state.exitCode; }
    static const std::string& StatusLine() { return state.statusLine; }
    /// Ends the run now with outcome "interrupted" (the game quit before the bot was done).
    static void Interrupt();

    explicit AutoplayBot(AutoplayOptions options);
    AutoplayBot(const AutoplayBot&) = delete;

    void OnUpdate() override;

private:
    enum class Phase { Menu, Stage, Leaving };

    void UpdateMenu();
    void UpdateStage();
    void UpdateLeaving();
    void EnterPhase(Phase phase);
    /// Seconds of real time the current phase has taken.
    float PhaseSeconds() const;
    void Finish(const std::string& outcome, const std::string& details, int exitCode);

    AutoplayOptions options_;
    autoplay::MenuPilot menu_;
    std::unique_ptr<AutoplayStrategy> strategy_;
    Phase phase_ = Phase::Menu;
    double phaseStart_ = 0.0;
    std::string driven_;  ///< the player's vehicle when the stage started
    int goldBefore_ = 0;
    double stageStart_ = 0.0;
    double stageTime_ = 0.0;
    AutoplayOutcome outcome_;
    bool exitTapped_ = false;
    std::string why_;
};
