/*
 * Runs the bot as a small state machine, one step per frame: the menu, the stage, then leaving it.
 * EnterPhase restarts the real-time clock that each phase's budget is measured against. Every
 * outcome of a live bot ends in Finish, which records the result in the static state, prints the
 * status line and asks the game to quit. The result sits in static state so that it can be read
 * without the bot object.
 */
#include "game/stage/autoplay/AutoplayBot.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/base/TextForm.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/prefs/Settings.h"
#include "game/stage/RaceManager.h"
#include "game/stage/RaceUI.h"
#include "game/stage/StageKeys.h"
#include "game/stage/UIMenuManager.h"
#include "game/stage/autoplay/AutoplayStrategies.h"
#include "game/stage/autoplay/ControlTap.h"
#include "racingkit/economy/PlayerData.h"
#include "racingkit/race/Racer.h"

AutoplayBot::State AutoplayBot::state;

namespace {

const engine::ClassStateReset kReset{"AutoplayBot", AutoplayBot::state};

int StoredGold() { return engine::Settings::GetInt(racingkit::PlayerData::kCurrencyKey, 0); }

bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }

}  // namespace

AutoplayBot& AutoplayBot::Start(const AutoplayOptions& options) {
    // Seeded before the bot exists, so all its own random draws follow the seed; without one the
    // stream is left as it is.
    if (options.seed) engine::Random::InitState(*options.seed);
    engine::SceneObject& o = engine::SceneObject::Create("AutoplayBot");
    engine::KeepAcrossSceneLoads(o);
    AutoplayBot& bot = o.AddComponent<AutoplayBot>(options);
    state.instance = &bot;
    state.done = false;
    // Starts as a failure: only a finished run sets 0.
    state.exitCode = 1;
    state.statusLine.clear();
    bot.phaseStart_ = engine::Time::UnscaledTime();
    return bot;
}

// options_ is declared before menu_ and so is initialised first. Swapping the two members would
// copy options that had already been moved from.
AutoplayBot::AutoplayBot(AutoplayOptions options) : options_(options), menu_(std::move(options)) {}

void AutoplayBot::Interrupt() {
    // A run that has already finished keeps its status line and exit code.
    if (state.done) return;
    if (AutoplayBot* bot = state.instance.Get()) {
        // Stopped while playing: the line says how long the stage had run.
        if (bot->phase_ == Phase::Stage && bot->strategy_)
            bot->stageTime_ = engine::Time::GameTime() - bot->stageStart_;
        bot->Finish("interrupted", {}, 1);
    }
    else
        state.done = true;
}

void AutoplayBot::EnterPhase(Phase phase) {
    phase_ = phase;
    phaseStart_ = engine::Time::UnscaledTime();
    // Cleared so that a timeout message cannot quote a reason from the phase before.
    why_.clear();
}

float AutoplayBot::PhaseSeconds() const { return static_cast<float>(engine::Time::UnscaledTime() - phaseStart_); }

void AutoplayBot::OnUpdate() {
    // Frames may still run after Finish; this keeps them from producing a second result.
    if (state.done) return;
    switch (phase_) {
        case Phase::Menu:
            UpdateMenu();
            return;
        case Phase::Stage:
            UpdateStage();
            return;
        case Phase::Leaving:
            UpdateLeaving();
            return;
    }
}

void AutoplayBot::UpdateMenu() {
    // The budget is checked only while the menu is still working, so a step that starts the stage
    // or fails takes precedence over a timeout in the same frame.
    switch (menu_.Step()) {
        case autoplay::MenuPilot::Result::StageLoading:
            EnterPhase(Phase::Stage);
            return;
        case autoplay::MenuPilot::Result::Failed:
            Finish("error", " reason=\"" + menu_.Why() + "\"", 1);
            return;
        case autoplay::MenuPilot::Result::Working:
            if (PhaseSeconds() > kMenuSeconds) Finish("timeout", " reason=\"menu: " + menu_.Why() + "\"", 1);
            return;
    }
}

void AutoplayBot::UpdateStage() {
    RaceManager* race = RaceManager::instance.Get();
    // strategy_ doubles as the mark that the stage has begun: while it is null the bot is waiting
    // for the player's car.
    if (!strategy_) {
        // The stage is up once its manager has spawned the player's car.
        if (race && race->Player()) {
            // Read before the strategy begins, so gold stored during the stage shows up as a
            // difference.
            goldBefore_ = StoredGold();
            driven_ = race->Player()->Owner().Name();
            stageStart_ = engine::Time::GameTime();
            // The mode comes from the race manager, not the options, so the strategy fits the
            // stage that was loaded.
            strategy_ = AutoplayStrategies::Create(RaceManager::CurrentMode);
            strategy_->Begin(*race, options_);
            engine::Log::Info(engine::Format("Autoplay: playing {0} level {1} in {2}", RaceManager::CurrentMode,
                                             RaceManager::Level, race->Player()->Owner().Name()));
        } else if (PhaseSeconds() > kMenuSeconds) {
            // Loading gets a full kMenuSeconds of its own, because entering this phase restarted
            // the clock: a menu that took 100 s still leaves 120 s here.
            Finish("error", race ? " reason=\"no player vehicle in the stage\"" : " reason=\"the stage did not load\"",
                   1);
        }
        return;
    }
    if (!race) {
        Finish("error", " reason=\"the stage ended before an outcome\"", 1);
        return;
    }
    if (auto outcome = strategy_->Update(*race)) {
        outcome_ = *outcome;
        // Fixed at the outcome, so the time spent leaving is not counted: a start at 30.00 and an
        // outcome at 131.22 give 101.22.
        stageTime_ = engine::Time::GameTime() - stageStart_;
        engine::Log::Info("Autoplay: " + outcome_.name + outcome_.details);
        EnterPhase(Phase::Leaving);
        return;
    }
    // Reached only without an outcome this frame. The budget is real time and includes the
    // loading, while stageTime_ is game time from the car's appearance.
    if (PhaseSeconds() > kStageSeconds) {
        stageTime_ = engine::Time::GameTime() - stageStart_;
        Finish("timeout", " reason=\"the stage was not decided\"", 1);
    }
}

// Works in two parts: tap an Exit button until a tap goes through, then wait for the menu. A
// refused tap leaves exitTapped_ false and is tried again next frame.
void AutoplayBot::UpdateLeaving() {
    if (exitTapped_) {
        // Back in the menu: the summary closed and the stage is gone.
        UIMenuManager* menu = UIMenuManager::Instance.Get();
        // Both conditions are needed: the menu must have started and the race manager must be gone
        // before the stored gold is read as the final balance.
        if (menu && menu->IsStarted() && !RaceManager::instance) {
            Finish(outcome_.name, outcome_.details, 0);
            return;
        }
    } else if (RaceUI* ui = RaceUI::instance.Get()) {
        const engine::SceneObject& root = ui->Owner();
        // The result panel takes precedence over the pause panel. With neither shown, the pause
        // button is tapped and its result ignored, since success shows in a later frame as an open
        // pause panel.
        if (Shown(ui->resultPanel))
            exitTapped_ = autoplay::TapPath(root, "ResultPanel/Exit", why_);
        else if (Shown(ui->pausePanel))
            exitTapped_ = autoplay::TapPath(root, "PausePanel/Exit", why_);
        else
            autoplay::TapPath(root, "RacePanel/PauseButton", why_);
    } else {
        why_ = "no stage UI to leave through";
    }
    if (PhaseSeconds() > kLeaveSeconds) Finish("timeout", " reason=\"leaving the stage: " + why_ + "\"", 1);
}

void AutoplayBot::Finish(const std::string& outcome, const std::string& details, int exitCode) {
    // The car driven (Mode 8 drives "PoliceCar" whatever the garage stored), else the choice.
    std::string vehicle =
        driven_.empty() ? engine::Settings::GetString(stage_keys::kPlayerVehicle, options_.vehicle) : driven_;
    // Outcome and details are joined without a separator, so details must be empty or begin with a
    // space. If the stage never began, gold_before takes the current balance and equals
    // gold_after.
    state.statusLine = engine::Format(
        "autoplay: mode={0} level={1} vehicle={2} outcome={3}{4} gold_before={5} "
        "gold_after={6} stage_time={7}s",
        options_.mode, options_.level, vehicle.empty() ? "-" : vehicle, outcome, details,
        strategy_ ? goldBefore_ : StoredGold(), StoredGold(), engine::FormatFixed(stageTime_, 2));
    state.exitCode = exitCode;
    state.done = true;
    engine::Log::Info(engine::Format("Autoplay done (exit code {0})", exitCode));
    std::printf("%s\n", state.statusLine.c_str());
    // Pushes the line out now, so it does not sit in the buffer when output goes to a pipe or
    // file.
    std::fflush(stdout);
    // Comes last, so the result is complete before the game is asked to stop.
    engine::Application::Quit();
}
