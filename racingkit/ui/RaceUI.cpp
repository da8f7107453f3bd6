/*
 * Draws the stage UI from the live RaceManager: its events bring the countdown, new racers and the
 * results, while OnUpdate reads places, laps and clocks each frame. The manager is looked up again
 * at each use, and the UI still opens, pauses and fades without one. Restart and Exit both go
 * through LeaveStage, and the fades share one routine that works on screenFade. The text and
 * visibility helpers skip empty references, so a layout may leave out labels or panels.
 */
#include "racingkit/ui/RaceUI.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "racingkit/race/DriftRace.h"
#include "racingkit/race/RaceManager.h"
#include "racingkit/race/TimeTrial.h"

namespace racingkit {

using engine::Label;
using engine::Ref;
using engine::Routine;
using engine::SceneManager;
using engine::Time;

RaceUI::State RaceUI::state;
namespace {
const engine::ClassStateReset kReset{"RaceUI", RaceUI::state};

void SetText(const Ref<Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void Show(const Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void ShowLabel(const Ref<Label>& label, bool shown) {
    if (label) label->Owner().SetActive(shown);
}

}  // namespace

void RaceUI::OnCreate() { instance = this; }

// Clears the shared reference only while it still points here, so a UI created later that has
// already taken it over stays registered.
void RaceUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RaceUI::OnStart() {
    if (fadeOnStart && screenFade) {
        screenFade->Owner().SetActive(true);
        // Fade starts from the image's present opacity, so it must be opaque first; an image that
        // is already clear would end the fade at once.
        engine::Color c = screenFade->GetColor();
        c.a = 1.0f;
        screenFade->SetColor(c);
        StartRoutine(ScreenFadeOut(fadeSpeed));
    }
    // Clearing comes before the countdown is shown below, because it hides the countdown label.
    ClearPanels();
    ConfigurePanels();

    if (RaceManager* race = RaceManager::instance.Get()) {
        race->OnCountdown.Add(*this, [this](int left) { ShowCountdown(left); });
        race->OnRaceCompleted.Add(*this, [this] { ShowResults(); });
        race->OnRacerSpawned.Add(*this, [this](Racer& racer) {
            if (racer.isPlayer) PlayerRefresh(racer.GetTransform());
        });
        // The events only report what happens from now on, so a player already spawned and a
        // countdown already running are picked up by hand.
        if (Racer* player = race->Player()) PlayerRefresh(player->GetTransform());
        if (race->_raceState == RaceState::Countdown) ShowCountdown(race->CountdownShown());
    }
    AfterStart();
}

// ---- actions ----

void RaceUI::Pause() {
    if (RaceManager* race = RaceManager::instance.Get())
        race->PauseRace();
    else
        Time::SetTimeScale(0.0f);
    Show(pausePanel, true);
}

void RaceUI::UnPause() {
    Show(pausePanel, false);
    // Only a paused race is resumed through the manager. In other states, or without a manager,
    // the time scale is set directly.
    if (RaceManager* race = RaceManager::instance.Get(); race && race->_raceState == RaceState::Paused)
        race->ResumeRace();
    else
        Time::SetTimeScale(1.0f);
}

void RaceUI::Restart() { LeaveStage(true); }
void RaceUI::Exit() { LeaveStage(false); }

void RaceUI::LeaveStage(bool reload) {
    Show(pausePanel, false);
    // Puts time back to normal without resuming the race, so the stop does not carry on into the
    // scene loaded next.
    if (RaceManager* race = RaceManager::instance.Get(); race && race->_raceState == RaceState::Paused)
        Time::SetTimeScale(1.0f);
    if (reload)
        LoadCurrentScene();
    else
        LoadScene();
    // Twice the usual speed: with the default 1.5, a clear image turns black in a third of a
    // second of real time.
    FadeOnExit(2.0f);
}

void RaceUI::LoadScene() {
    // Build index 2 goes back to 1; the first scene has nothing before it, so the request is
    // logged and nothing loads.
    const int index = SceneManager::ActiveSceneIndex() - 1;
    if (index < 0) {
        engine::Log::Error("No scene before the stage in the build list to go back to", Owner().Name());
        return;
    }
    SceneManager::LoadScene(index);
}

void RaceUI::LoadCurrentScene() { SceneManager::LoadScene(SceneManager::ActiveSceneName()); }

void RaceUI::PlayerRefresh(engine::Transform& t) { playerTrans = &t.Owner(); }

void RaceUI::FadeOnExit(float speedScale) {
    if (fadeOnExit && screenFade) StartRoutine(ScreenFadeIn(fadeSpeed * speedScale));
}

// ---- fades ----

Routine RaceUI::ScreenFadeIn(float speed) { return Fade(1.0f, speed); }
Routine RaceUI::ScreenFadeOut(float speed) { return Fade(0.0f, speed); }

Routine RaceUI::Fade(float target, float speed) {
    Ref<engine::Image> image = screenFade;
    if (!image) co_return;
    const bool jump = !(speed > 0.0f);
    if (jump) engine::Log::Warning(engine::Format("Fade speed {0} is not positive: the fade jumps to its end", speed));
    image->Owner().SetActive(true);
    // From where the image stands now, one step per frame from the next one on.
    while (image && image->GetColor().a != target) {
        if (!jump) co_await engine::WaitFrame{};
        // The image may have been destroyed while the routine waited, for example by a scene
        // change.
        if (!image) co_return;
        engine::Color c = image->GetColor();
        c.a = jump ? target : engine::Mathf::MoveTowards(c.a, target, speed * Time::UnscaledDeltaTime());
        image->SetColor(c);
    }
    // A clear image would still catch the pointer: it goes once the screen shows.
    if (image && target <= 0.0f) image->Owner().SetActive(false);
}

// ---- panels ----

void RaceUI::ClearPanels() {
    for (const auto* label : {&positionText, &lapText, &timeText, &timerText, &bestLapText, &driftText,
                              &countdownText, &resultTitleText})
        SetText(*label, "");
    for (const auto& label : standingsTexts) SetText(label, "");
    for (const auto& label : resultTexts) SetText(label, "");
    ShowLabel(countdownText, false);
    Show(resultPanel, false);
    Show(pausePanel, false);
}

void RaceUI::ConfigurePanels() {
    const RaceManager* race = RaceManager::instance.Get();
    Show(racePanel, true);
    // Without a manager the panel is laid out as for a circuit race.
    const RaceType type = race ? race->_raceType : RaceType::Circuit;
    ShowLabel(lapText, HasLaps(type) && type != RaceType::Elimination);
    ShowLabel(timerText, type == RaceType::Checkpoints || type == RaceType::Elimination);
    ShowLabel(bestLapText, type == RaceType::TimeTrial);
    ShowLabel(driftText, type == RaceType::Drift);
    ShowLabel(positionText, type != RaceType::TimeTrial);
}

// Positive values show as numbers; zero or less shows GO! and starts the routine that hides the
// label a second later.
void RaceUI::ShowCountdown(int secondsLeft) {
    if (!countdownText) return;
    countdownText->Owner().SetActive(true);
    if (secondsLeft > 0) {
        countdownText->SetText(engine::ToText(secondsLeft));
        return;
    }
    countdownText->SetText("GO!");
    StartRoutine(HideCountdownLater());
}

Routine RaceUI::HideCountdownLater() {
    co_await engine::WaitSeconds{1.0f};
    if (countdownText) countdownText->Owner().SetActive(false);
}

void RaceUI::ShowResults() {
    const RaceManager* race = RaceManager::instance.Get();
    if (!race) return;
    Show(racePanel, false);
    Show(resultPanel, true);
    SetText(resultTitleText, race->_raceState == RaceState::KnockedOut ? "KNOCKED OUT" : "RACE COMPLETE");
    const auto& ranked = race->GetStandings().Ranked();
    for (size_t i = 0; i < resultTexts.size(); ++i) {
        // Rows beyond the number of ranked racers are blanked so that no old text stays in them.
        if (i >= ranked.size()) {
            SetText(resultTexts[i], "");
            continue;
        }
        const StandingEntry& e = ranked[i];
        std::string line = engine::Format("{0}. {1}", static_cast<int>(i) + 1, NameAt(*race, i));
        // Only a racer that still exists and has finished gets a time; the others show place and
        // name, with OUT added if knocked out.
        if (const Racer* r = e.racer.Get(); r && r->finished) line += "  " + FormatRaceTime(r->finishTime);
        if (e.knockedOut) line += "  OUT";
        SetText(resultTexts[i], std::move(line));
    }
}

void RaceUI::OnUpdate() {
    if (const RaceManager* race = RaceManager::instance.Get()) DrawRace(*race);
}

void RaceUI::DrawRace(const RaceManager& race) {
    const Racer* player = race.Player();
    const int gates = race.CheckpointCount();
    if (player) {
        SetText(positionText, engine::Format("{0}/{1}", player->rank, race.GetStandings().Count()));
        // Keeps the lap within the race: 0 shows as 1, and lap 4 of 3 shows as 3. The upper bound
        // is at least 1 because std::clamp needs its bounds in order, even when totalLaps is 0.
        const int lap = std::clamp(player->progress.CurrentLap(gates), 1, std::max(1, race.totalLaps));
        SetText(lapText, engine::Format("Lap {0}/{1}", lap, race.totalLaps));
        if (const auto* trial = player->GetComponent<TimeTrial>())
            SetText(bestLapText, "Best " + FormatRaceTime(trial->bestLapTime));
        if (const auto* drift = player->GetComponent<DriftRace>())
            SetText(driftText, engine::FormatThousands(drift->driftScore + drift->currentDrift));
    }
    // Once the player has finished, the clock stands at the finish time while the race runs on.
    SetText(timeText, FormatRaceTime(player && player->finished ? player->finishTime : race.RaceTime()));
    // A negative Timer means there is no clock to draw, and the label keeps its text.
    if (const RaceRules* rules = race.Rules(); rules && rules->Timer() >= 0.0f)
        SetText(timerText, FormatRaceTime(rules->Timer()));

    const std::vector<std::string> lines = StandingLines();
    const auto& ranked = race.GetStandings().Ranked();
    for (size_t i = 0; i < standingsTexts.size(); ++i) {
        SetText(standingsTexts[i], i < lines.size() ? lines[i] : "");
        if (engine::Label* label = standingsTexts[i].Get()) {
            // Both colours are set each frame, because a row the player has moved out of must lose
            // the highlight.
            const bool mine = i < ranked.size() && ranked[i].isPlayer;
            label->SetColor(mine ? kPlayerLineColour : engine::Color{0.97f, 0.97f, 0.95f, 1.0f});
        }
    }
    FitStandingsCard(std::min(lines.size(), standingsTexts.size()));
}

void RaceUI::FitStandingsCard(size_t lines) {
    engine::RectTransform* card = standingsCard.Get();
    if (!card || standingsTexts.empty() || !standingsTexts[0]) return;
    // The card reaches from its top to just below the last line shown; the lines keep their places.
    const engine::RectTransform* first = standingsTexts[0]->GetRectTransform();
    if (!first) return;
    const float line = first->SizeDelta().y, top = -first->AnchoredPosition().y - line * 0.5f;
    const float height = lines == 0 ? 0.0f : top * 2.0f + line * static_cast<float>(lines);
    const engine::Vector2 size = card->SizeDelta();
    if (size.y == height) return;
    const engine::Vector2 at = card->AnchoredPosition();
    // The position is the card's centre, so it moves by half the change in height to hold the top
    // edge still: shrinking from 212 to 116 lifts it by 48.
    card->SetAnchoredPosition({at.x, at.y + (size.y - height) * 0.5f});
    card->SetSizeDelta({size.x, height});
    card->Owner().SetActive(lines > 0);
}

std::string RaceUI::NameAt(const RaceManager& race, size_t index) const {
    const StandingEntry& e = race.GetStandings().Ranked()[index];
    if (index == 0 && !e.racer) {
        if (const engine::SceneObject* player = playerTrans.Get()) {
            if (const auto* racer = player->GetComponent<Racer>()) return racer->racerName;
            return player->Name();
        }
    }
    return e.name;
}

std::vector<std::string> RaceUI::StandingLines() const {
    std::vector<std::string> lines;
    const RaceManager* race = RaceManager::instance.Get();
    if (!race) return lines;
    const size_t count = race->GetStandings().Ranked().size();
    lines.reserve(count);
    for (size_t i = 0; i < count; ++i)
        lines.push_back(engine::Format("{0}. {1}", static_cast<int>(i) + 1, NameAt(*race, i)));
    return lines;
}

std::string RaceUI::FormatRaceTime(float seconds) {
    if (!(seconds > 0.0f)) seconds = 0.0f;
    const long long hundredths = std::llround(static_cast<double>(seconds) * 100.0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
    return text;
}

}  // namespace racingkit
