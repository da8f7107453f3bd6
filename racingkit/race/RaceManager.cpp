/*
 * Drives a racing stage as a state machine advanced by the fixed step. OnCreate publishes the
 * instance and OnStart prepares rules, gates and racers; SpawnRacers ends in StartCountdown, which
 * sets the flag that lets OnFixedUpdate do anything. After "go", StepRacers advances progress
 * through the gates, passes checkpoints and laps to the rules, ranks the field and finishes the
 * racers the rules call done. FinishRacer and KnockOut change the stage state only for the player.
 * The run record holds the state these methods share, with time kept as whole step counts.
 */
#include "racingkit/race/RaceManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/base/TextForm.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "racingkit/economy/PlayerData.h"
#include "racingkit/menu/VehiclePaint.h"
#include "racingkit/race/Checkpoint.h"
#include "racingkit/race/DataLoader.h"
#include "racingkit/race/DriftRace.h"
#include "racingkit/race/GhostVehicle.h"
#include "racingkit/race/TimeTrial.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/Waypoint.h"

namespace racingkit {

using engine::Log;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Time;
using engine::Vector3;

// Defined ahead of kReset, which is built from it: objects in one source file are initialised in
// order of definition.
RaceManager::State RaceManager::state;
namespace {
const engine::ClassStateReset kReset{"RaceManager", RaceManager::state};

constexpr std::string_view kCloneSuffix = " (Clone)";

/// Whole steps of the fixed clock in `seconds` (at least one).
int StepsFor(float seconds) {
    const float dt = Time::FixedDeltaTime();
    // Rounds instead of truncating, so a quotient such as 149.9999 still gives 150 steps for 3 s
    // at 0.02 s. The minimum of one keeps a zero duration valid.
    return std::max(1, static_cast<int>(std::lround(seconds / dt)));
}

}  // namespace

// ---- life ----

void RaceManager::OnCreate() {
    instance = this;
    if (!loadRacePreferences) return;
    if (DataLoader* loader = engine::FindObjectOfType<DataLoader>())
        loader->LoadRacePreferences();
    else
        Log::Warning("Add a DataLoader component to your scene to load race preferences!", Owner().Name());
}

void RaceManager::OnStart() {
    SetupRaceType();
    ConfigureNodes();
    SpawnRacers();
}

void RaceManager::OnDestroy() {
    // Another manager may have taken over the instance by now, and its registration must survive.
    if (instance == this) instance = nullptr;
}

void RaceManager::SetupRaceType() {
    run_.value.rules = MakeRaceRules(_raceType);
    // Has to happen before SpawnRacers clamps the count and fills the slots, or opponents would
    // join the time trial.
    if (_raceType == RaceType::TimeTrial) totalRacers = 1;
}

void RaceManager::ConfigureNodes() {
    Run& run = run_.value;
    // Cleared first so that the method can run again without doubling the gates. Children without
    // a Checkpoint are skipped, so a gate's index can differ from its child index.
    run.gates.clear();
    if (SceneObject* container = checkpointContainer.Get()) {
        for (int i = 0; i < container->ChildCount(); ++i)
            if (auto* checkpoint = container->GetChild(i)->GetComponent<Checkpoint>())
                run.gates.push_back(checkpoint->Gate());
    }
    if (run.gates.empty())
        Log::Warning("No checkpoints under the checkpoint container: laps and standings are not counted",
                     Owner().Name());
    run.firstWaypoint = nullptr;
    if (SceneObject* container = waypointContainer.Get()) {
        for (int i = 0; i < container->ChildCount() && !run.firstWaypoint; ++i)
            run.firstWaypoint = container->GetChild(i)->GetComponent<vehicle::Waypoint>();
    }
}

// ---- spawning ----

void RaceManager::RebuildSpawnpoints() {
    spawnpoints.clear();
    SceneObject* container = spawnpointContainer.Get();
    if (!container) return;
    for (int i = 0; i < container->ChildCount(); ++i) spawnpoints.emplace_back(container->GetChild(i));
}

void RaceManager::SpawnRacers() {
    if (!playerCar) {
        Log::Error("Please add a player vehicle!", Owner().Name());
        return;
    }
    Run& run = run_.value;
    // Covers a call that comes before the rules exist; the setup also fixes the racer count used
    // below.
    if (!run.rules) SetupRaceType();
    RebuildSpawnpoints();
    // A time trial with its own start point can run without any grid slots.
    const bool timeTrialStart = _raceType == RaceType::TimeTrial && timeTrialStartPoint;
    if (spawnpoints.empty() && !timeTrialStart) {
        Log::Error("No spawn points: give the spawn-point container a child per grid slot", Owner().Name());
        return;
    }

    // Clamp to the grid, then place the player on it.
    const int slots = std::max(1, static_cast<int>(spawnpoints.size()));
    // The upper bound is at least 1 even with an empty grid, because std::clamp needs its low
    // bound not to exceed its high one.
    totalRacers = std::clamp(totalRacers, 1, slots);
    if (randomPlayerStartRank) playerStartRank = engine::Random::Range(1, totalRacers + 1);
    playerStartRank = std::clamp(playerStartRank, 1, totalRacers);

    // A second call (a new player car mid-stage) keeps the opponents already on the track.
    const bool spawnOpponents = run.opponentsSpawned == 0;
    // The player's slot is left out of the opponents' numbering. With four racers and the player
    // in rank 2, slots 0, 2 and 3 receive opponents 0, 1 and 2. The number advances only after a
    // successful spawn.
    for (int slot = 0; slot < totalRacers; ++slot) {
        SceneObject* point = slot < static_cast<int>(spawnpoints.size()) ? spawnpoints[slot].Get() : nullptr;
        if (slot == playerStartRank - 1) {
            SceneObject* at = point ? point : timeTrialStartPoint.Get();
            if (at) SpawnPlayer(*at);
        } else if (spawnOpponents && point) {
            if (SpawnOpponent(run.opponentsSpawned, *point)) ++run.opponentsSpawned;
        }
    }

    for (const auto& racer : run.racers)
        if (Racer* r = racer.Get()) run.standings.Add(*r);
    // Ranks the grid before the countdown starts, so the standings can already be shown while the
    // cars are held.
    run.standings.Update(run.gates);
    ApplyRacerPreferences();
    StartCountdown();
}

engine::SceneObject* RaceManager::SpawnPlayer(SceneObject& spawnPoint) {
    SceneObject* at = &spawnPoint;
    if (_raceType == RaceType::TimeTrial && timeTrialStartPoint) at = timeTrialStartPoint.Get();
    const engine::Transform& t = at->GetTransform();
    SceneObject* vehicle = CreatePlayerVehicle(t.Position(), t.Rotation());
    if (vehicle) AddRaceTypeComponents(*vehicle);
    return vehicle;
}

engine::SceneObject* RaceManager::CreatePlayerVehicle(Vector3 position, Quaternion rotation) {
    SceneObject* source = playerCar.Get();
    if (!source) {
        Log::Error("Please add a player vehicle!", Owner().Name());
        return nullptr;
    }
    // One player at a time: a car spawned before this one races on as a driverless entrant.
    if (Racer* previous = run_.value.player.Get()) previous->isPlayer = false;
    SceneObject& vehicle = engine::Instantiate(*source, position, rotation);
    // The name must match the template's: ApplyRacerPreferences uses it as the key for the stored
    // paint.
    vehicle.SetName(WithoutCloneSuffix(vehicle.Name()));
    Racer& racer = AddRacer(vehicle, true);
    run_.value.player = &racer;
    return &vehicle;
}

engine::SceneObject* RaceManager::SpawnOpponent(int index, SceneObject& spawnPoint) {
    SceneObject* source = nullptr;
    // Templates repeat: with two of them, opponents 0, 1 and 2 use entries 0, 1 and 0. An empty
    // reference falls back to the player's template.
    if (!opponentCars.empty()) source = opponentCars[static_cast<size_t>(index) % opponentCars.size()].Get();
    if (!source) source = playerCar.Get();
    if (!source) return nullptr;
    const engine::Transform& t = spawnPoint.GetTransform();
    SceneObject& car = engine::Instantiate(*source, t.Position(), t.Rotation());
    car.SetName(WithoutCloneSuffix(car.Name()));
    Racer& racer = AddRacer(car, false);
    // Names do not repeat; an index past the list keeps the name AddRacer settled on.
    if (index < static_cast<int>(opponentNames.size())) racer.racerName = opponentNames[static_cast<size_t>(index)];

    // Cars are driven round the waypoints; anything else that races is moved by its own code.
    if (!car.GetComponent<vehicle::VehicleBody>()) return &car;
    auto& driver = car.GetOrAddComponent<vehicle::FollowDriver>();
    driver.target = WaypointAhead(t.Position(), t.Forward());
    if (!driver.target) Log::Warning("No waypoints under the waypoint container: the opponents stand still", car.Name());
    return &car;
}

Racer& RaceManager::AddRacer(SceneObject& object, bool isPlayer) {
    Run& run = run_.value;
    Racer& racer = object.GetOrAddComponent<Racer>();
    racer.isPlayer = isPlayer;
    if (racer.racerName.empty()) racer.racerName = object.Name();
    // Read before the racer is appended, so it equals the racer's index in the list.
    racer.spawnOrder = static_cast<int>(run.racers.size());
    // Starts from the current race time, since a car spawned mid-stage joins while the clock is
    // already running.
    racer.progress.Reset(object.GetTransform().Position(), RaceTime());
    run.racers.emplace_back(&racer);
    run.standings.Add(racer);
    // Raised after registration, so handlers find the racer in the list and the standings.
    OnRacerSpawned.Invoke(racer);
    return racer;
}

void RaceManager::AddRaceTypeComponents(SceneObject& vehicle) {
    if (_raceType == RaceType::TimeTrial) {
        vehicle.GetOrAddComponent<TimeTrial>();
        if (enableGhostVehicle) vehicle.GetOrAddComponent<GhostVehicle>();
    } else if (_raceType == RaceType::Drift) {
        vehicle.GetOrAddComponent<DriftRace>();
    }
}

void RaceManager::ApplyRacerPreferences() {
    // One factor serves the whole field; it reaches only racers that are not the player and have a
    // FollowDriver.
    const float factor = SpeedFactorFor(aiDifficulty);
    for (const auto& ref : run_.value.racers) {
        Racer* racer = ref.Get();
        if (!racer) continue;
        if (racer->isPlayer) {
            if (!playerName.empty()) racer->racerName = playerName;
            // The paint bought in the garage, stored under the vehicle's resource name.
            if (auto* paint = racer->GetComponent<VehiclePaint>()) paint->ApplyStored(racer->Owner().Name());
        } else if (auto* driver = racer->GetComponent<vehicle::FollowDriver>()) {
            driver->SetSpeedFactor(factor);
        }
    }
}

vehicle::Waypoint* RaceManager::FirstWaypoint() const { return run_.value.firstWaypoint.Get(); }

vehicle::Waypoint* RaceManager::WaypointAhead(Vector3 position, Vector3 forward) const {
    vehicle::Waypoint* first = FirstWaypoint();
    vehicle::Waypoint* best = nullptr;
    float bestDistance = 0.0f;
    // Walk the loop once (a chain that never closes ends at its last point).
    int guard = 0;
    // The guard ends a chain that loops back to a point other than the first, which the check at
    // the bottom of the loop would miss.
    for (vehicle::Waypoint* w = first; w && guard < 10000; w = w->nextPoint.Get(), ++guard) {
        const Vector3 to = w->GetTransform().Position() - position;
        // A positive dot product means ahead. For a car at the origin facing +z, a point at z = -2
        // is rejected although it is nearest, and one at z = 5 beats one at z = 10. Squared
        // distances are enough for comparing.
        if (Vector3::Dot(to, forward) > 0.0f) {
            const float d = to.SqrMagnitude();
            if (!best || d < bestDistance) {
                best = w;
                bestDistance = d;
            }
        }
        if (w->nextPoint.Get() == first) break;
    }
    // With nothing ahead the first waypoint is used, which is null when the track has none.
    return best ? best : first;
}

float RaceManager::SpeedFactorFor(AiDifficulty difficulty) const {
    switch (difficulty) {
        case AiDifficulty::Easy:
            return easySpeed;
        case AiDifficulty::Medium:
            return mediumSpeed;
        case AiDifficulty::Hard:
            return hardSpeed;
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return mediumSpeed;
}

std::string RaceManager::WithoutCloneSuffix(std::string name) {
    // Loops because a copy of a copy can carry the suffix twice: "Kart (Clone) (Clone)" becomes
    // "Kart".
    while (name.size() >= kCloneSuffix.size() && name.ends_with(kCloneSuffix))
        name.resize(name.size() - kCloneSuffix.size());
    return name;
}

// ---- flow ----

void RaceManager::StartCountdown() {
    Run& run = run_.value;
    HoldAll(true);
    run.counting = true;
    run.lastCountShown = -1;
    // Set even when the grid comes first; the count stays untouched until the state changes to
    // Countdown.
    run.countdownStepsLeft = StepsFor(countdownTime);
    if (showStartingGrid) {
        _raceState = RaceState::StartingGrid;
        run.gridStepsLeft = StepsFor(startingGridTime);
        if (startingGridCamera) startingGridCamera->SetActive(true);
        OnStartingGrid.Invoke();
        return;
    }
    _raceState = RaceState::Countdown;
    run.lastCountShown = CountdownShown();
    OnCountdown.Invoke(run.lastCountShown);
}

void RaceManager::StartRace() {
    Run& run = run_.value;
    HoldAll(false);
    _raceState = RaceState::Racing;
    OnCountdown.Invoke(0);
    // A new player car can bring a second countdown in the same stage. The rules then carry on
    // from where they were instead of beginning again.
    if (!run.raceBegun) {
        run.raceBegun = true;
        if (run.rules) run.rules->Begin(*this);
    }
    OnRaceStarted.Invoke();
}

void RaceManager::HoldAll(bool held) {
    // A knocked-out racer stays held even when the rest are released.
    for (const auto& ref : run_.value.racers)
        if (Racer* racer = ref.Get()) racer->Hold(held || racer->knockedOut);
}

void RaceManager::PauseRace() {
    // A second pause would otherwise store Paused as the state to return to, and ResumeRace could
    // not leave it.
    if (_raceState == RaceState::Paused) return;
    run_.value.stateBeforePause = _raceState;
    _raceState = RaceState::Paused;
    Time::SetTimeScale(0.0f);
}

void RaceManager::ResumeRace() {
    if (_raceState != RaceState::Paused) return;
    _raceState = run_.value.stateBeforePause;
    Time::SetTimeScale(1.0f);
}

void RaceManager::FinishRacer(Racer& racer) {
    // Makes finishing a one-time event, so neither the order nor the reward can be given twice.
    if (!racer.Racing()) return;
    Run& run = run_.value;
    racer.finished = true;
    racer.finishTime = RaceTime();
    racer.finishOrder = ++run.finishCount;
    // Must come before the reward, which is paid by the rank read below.
    run.standings.Update(run.gates);
    OnRacerFinished.Invoke(racer);
    if (!racer.isPlayer) return;
    // Only the stage state changes here; OnFixedUpdate keeps stepping, so opponents can still
    // finish.
    _raceState = RaceState::Complete;
    GiveRaceRewards(racer.rank);
    OnRaceCompleted.Invoke();
}

void RaceManager::KnockOut(Racer& racer) {
    if (!racer.Racing()) return;
    Run& run = run_.value;
    racer.knockedOut = true;
    // Counted separately from finishes: the first racer out gets 1 whatever number have finished.
    racer.knockOutOrder = ++run.knockOutCount;
    racer.Hold(true);
    run.standings.Update(run.gates);
    OnRacerKnockedOut.Invoke(racer);
    if (!racer.isPlayer) return;
    _raceState = RaceState::KnockedOut;
    OnRaceCompleted.Invoke();
}

void RaceManager::GiveRaceRewards(int place) {
    // Places start at 1 and the list at 0: with 3000, 2000 and 1000, place 2 pays 2000 and place 4
    // pays nothing.
    if (place < 1 || place > static_cast<int>(raceRewards.size())) return;
    const int reward = raceRewards[static_cast<size_t>(place - 1)];
    if (reward != 0) PlayerData::AddCurrency(reward);
}

// ---- the fixed step ----

void RaceManager::OnFixedUpdate() {
    Run& run = run_.value;
    if (!run.counting) return;  // nothing spawned yet
    switch (_raceState) {
        case RaceState::StartingGrid:
            // A count of 150 shows the grid until the 150th step, which switches to the countdown.
            if (--run.gridStepsLeft > 0) return;
            if (startingGridCamera) startingGridCamera->SetActive(false);
            _raceState = RaceState::Countdown;
            run.lastCountShown = CountdownShown();
            OnCountdown.Invoke(run.lastCountShown);
            return;
        case RaceState::Countdown: {
            if (--run.countdownStepsLeft <= 0) {
                run.countdownStepsLeft = 0;
                StartRace();
                return;
            }
            const int shown = CountdownShown();
            // The event fires only when the whole second changes, not on every step.
            if (shown != run.lastCountShown) {
                run.lastCountShown = shown;
                OnCountdown.Invoke(shown);
            }
            return;
        }
        case RaceState::Paused:
            return;
        case RaceState::Racing:
        case RaceState::Complete:
        case RaceState::KnockedOut:
            // Advanced before the racers, so the first step after "go" is timed at one step, not
            // zero.
            ++run.raceSteps;
            StepRacers(Time::FixedDeltaTime());
            return;
    }
}

void RaceManager::StepRacers(float dt) {
    Run& run = run_.value;
    const float now = RaceTime();
    const int gateCount = static_cast<int>(run.gates.size());
    // Index loop: an event handler may spawn a racer and grow the list.
    for (size_t i = 0; i < run.racers.size(); ++i) {
        Racer* racer = run.racers[i].Get();
        if (!racer) continue;
        const Vector3 position = racer->GetTransform().Position();
        if (!racer->Racing()) {
            // The empty gate list leaves a racer that is out with no checkpoint to pass.
            racer->progress.Advance(position, {}, now);
            continue;
        }
        // Taken before Advance, which changes the progress; comparing both values reveals a
        // completed lap.
        const int lapsBefore = racer->progress.CompletedLaps(gateCount);
        const int passed = racer->progress.Advance(position, run.gates, now);
        // One step can pass several gates, and a rule or handler may end this racer's race between
        // them, hence the repeated check.
        for (int p = 0; p < passed && racer->Racing(); ++p) {
            if (run.rules) run.rules->CheckpointPassed(*this, *racer);
            OnCheckpointPassed.Invoke(*racer);
        }
        const int lapsAfter = racer->progress.CompletedLaps(gateCount);
        if (lapsAfter > lapsBefore && racer->Racing()) {
            if (run.rules) run.rules->LapCompleted(*this, *racer);
            OnLapCompleted.Invoke(*racer, lapsAfter);
        }
    }
    if (run.rules) run.rules->Step(*this, dt);
    run.standings.Update(run.gates);
    // Finishing waits until the whole field has moved and been ranked. Racers done in the same
    // step take their finishing places in list order.
    for (size_t i = 0; i < run.racers.size(); ++i) {
        Racer* racer = run.racers[i].Get();
        if (racer && racer->Racing() && run.rules && run.rules->Done(*this, *racer)) FinishRacer(*racer);
    }
}

// ---- read-outs ----

int RaceManager::RacingCount() const {
    int n = 0;
    for (const auto& ref : run_.value.racers)
        if (const Racer* r = ref.Get(); r && r->Racing()) ++n;
    return n;
}

float RaceManager::RaceTime() const {
    // Multiplying the step count in double avoids the error that adding up a float would collect:
    // 4500 steps of 0.02 s give 90 s.
    return static_cast<float>(static_cast<double>(run_.value.raceSteps) * Time::FixedDeltaTime());
}

float RaceManager::CountdownLeft() const {
    return static_cast<float>(run_.value.countdownStepsLeft) * Time::FixedDeltaTime();
}

int RaceManager::CountdownShown() const {
    // The small offset absorbs float error: 100 steps of 0.02 s may come out just above 2, which
    // ceil alone would show as 3.
    return static_cast<int>(std::ceil(CountdownLeft() - 1e-4f));
}

}  // namespace racingkit
