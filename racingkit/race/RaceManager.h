#pragma once
// The stage manager: one per racing stage. It spawns the racers on the spawn points, holds
// every car through the countdown, counts checkpoints and laps, ranks the racers, applies the
// rules of the race type, and pays the player's reward. It knows nothing of a game's modes:
// a game derives its own manager and overrides the virtual steps (where the player spawns,
// what else a spawn does), listening to the events for the rest.
//
// Life: when created it becomes `instance` and, with `loadRacePreferences`, has the scene's
// DataLoader apply the stored preferences. When it first updates it runs SetupRaceType,
// ConfigureNodes and SpawnRacers. Everything after runs in its fixed step (so it follows
// the physics clock): starting grid → countdown (cars held) → racing → complete / knocked
// out. Pausing stops the game clock (time scale 0), so the race stands still with it.
//
// Designer data: the fields below, set in the stage scene. The track is three containers:
// `spawnpointContainer` (one child per grid slot, in order), `checkpointContainer` (Checkpoint
// children in driving order, the first is the start and finish line) and `waypointContainer`
// (the opponents' Waypoint loop, first point first).

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "racingkit/race/CheckpointGate.h"
#include "racingkit/race/RaceEnums.h"
#include "racingkit/race/RaceRules.h"
#include "racingkit/race/Racer.h"
#include "racingkit/race/Standings.h"
#include "vehicle/Waypoint.h"

namespace racingkit {

class RaceManager : public engine::Component {
public:
    struct State {
        engine::Ref<RaceManager> instance;  ///< the live stage manager
    };
    static State state;
    static inline engine::Ref<RaceManager>& instance = state.instance;

    // ---- racers ----
    engine::Ref<engine::SceneObject> playerCar;  ///< template of the player's vehicle
    /// Templates of the opponents' vehicles, used in turn; empty: opponents drive `playerCar`.
    std::vector<engine::Ref<engine::SceneObject>> opponentCars;
    /// Names of the opponents in the standings, in turn; empty: the vehicle's name.
    std::vector<std::string> opponentNames;
    std::string playerName = "Player";
    int totalRacers = 4;       ///< player included; clamped to the spawn points
    int playerStartRank = 1;   ///< grid slot of the player, from 1
    bool randomPlayerStartRank = false;  ///< draw the player's slot (engine random stream)
    AiDifficulty aiDifficulty = AiDifficulty::Medium;
    float easySpeed = 0.75f;   ///< opponents' speed factor per difficulty
    float mediumSpeed = 0.87f;
    float hardSpeed = 1.0f;

    // ---- track ----
    engine::Ref<engine::SceneObject> spawnpointContainer;
    /// Grid slots, rebuilt from the children of `spawnpointContainer` at every spawn.
    std::vector<engine::Ref<engine::SceneObject>> spawnpoints;
    engine::Ref<engine::SceneObject> timeTrialStartPoint;  ///< where a time trial starts
    engine::Ref<engine::SceneObject> checkpointContainer;
    engine::Ref<engine::SceneObject> waypointContainer;

    // ---- race ----
    RaceType _raceType = RaceType::Circuit;
    RaceState _raceState = RaceState::StartingGrid;
    int totalLaps = 3;
    bool loadRacePreferences = true;  ///< have the scene's DataLoader apply the stored choices
    bool enableGhostVehicle = false;  ///< time trial: replay the best lap beside the player
    bool showStartingGrid = false;    ///< show the grid before the countdown
    float startingGridTime = 3.0f;    ///< seconds the grid is shown
    engine::Ref<engine::SceneObject> startingGridCamera;  ///< active while the grid is shown
    float countdownTime = 3.0f;       ///< seconds from the first count to "go"
    float checkpointStartTime = 30.0f;  ///< Checkpoints race: seconds on the clock at the start
    float checkpointTimeBonus = 12.0f;  ///< Checkpoints race: seconds each checkpoint adds
    float eliminationInterval = 30.0f;  ///< Elimination race: seconds between eliminations
    /// Currency paid to the player for each finishing place, first place first.
    std::vector<int> raceRewards{3000, 2000, 1000};

    // ---- events ----
    engine::Event<> OnStartingGrid;             ///< the grid is shown
    engine::Event<int> OnCountdown;             ///< whole seconds left (3, 2, 1), then 0 at "go"
    engine::Event<> OnRaceStarted;              ///< "go": the cars are released
    engine::Event<Racer&> OnRacerSpawned;       ///< a racer joined (player or opponent)
    engine::Event<Racer&> OnCheckpointPassed;
    engine::Event<Racer&, int> OnLapCompleted;  ///< the racer and its completed laps
    engine::Event<Racer&> OnRacerFinished;
    engine::Event<Racer&> OnRacerKnockedOut;
    engine::Event<> OnRaceCompleted;            ///< the player finished or is out

    // ---- steps a game may override ----
    /// Spawns the racers (order in racingkit/README.md). Callable again mid-stage: it spawns
    /// the player's vehicle anew (the one before is no longer the player's), keeps the
    /// opponents already spawned, and restarts the starting grid or countdown.
    virtual void SpawnRacers();
    /// Per race type: the rules, and the racer count of a time trial (the player alone).
    virtual void SetupRaceType();
    /// Reads the checkpoints and the first waypoint from their containers.
    virtual void ConfigureNodes();
    /// Spawns the player at grid slot `spawnPoint` (a time trial at `timeTrialStartPoint`):
    /// CreatePlayerVehicle, then AddRaceTypeComponents. Returns the vehicle.
    virtual engine::SceneObject* SpawnPlayer(engine::SceneObject& spawnPoint);
    /// Spawns opponent number `index` (from 0) at `spawnPoint`; a vehicle gets a FollowDriver
    /// round the waypoints at the difficulty's speed.
    virtual engine::SceneObject* SpawnOpponent(int index, engine::SceneObject& spawnPoint);
    /// Applied to every racer after a spawn: the player's name and stored paint (VehiclePaint),
    /// the opponents' speed for the difficulty.
    virtual void ApplyRacerPreferences();
    /// Pays the player's reward for finishing in `place` (from 1) through PlayerData.
    virtual void GiveRaceRewards(int place);

    // ---- helpers for those steps ----
    /// The player's vehicle from `playerCar` at a pose, named after the template and made a
    /// racer; nullptr (logged) without a template.
    engine::SceneObject* CreatePlayerVehicle(engine::Vector3 position, engine::Quaternion rotation);
    /// Time trial: a TimeTrial component (and a GhostVehicle with `enableGhostVehicle`);
    /// drift: a DriftRace component unless the vehicle has one.
    void AddRaceTypeComponents(engine::SceneObject& vehicle);
    /// Makes `object` a racer of this race (adds a Racer when it has none).
    Racer& AddRacer(engine::SceneObject& object, bool isPlayer);
    /// Children of `spawnpointContainer` in order, the container itself left out.
    void RebuildSpawnpoints();

    // ---- flow ----
    /// Holds every car and counts down from `countdownTime`, or shows the grid first.
    void StartCountdown();
    void PauseRace();
    void ResumeRace();
    /// Ends `racer`'s race as finished (in the next finishing place).
    void FinishRacer(Racer& racer);
    /// Takes `racer` out of the race and stops its car.
    void KnockOut(Racer& racer);

    // ---- read-outs ----
    /// Every racer ever spawned in this stage, in spawn order (destroyed ones read empty).
    const std::vector<engine::Ref<Racer>>& Racers() const { return run_.value.racers; }
    /// Racers neither finished nor out.
    int RacingCount() const;
    /// Racers taken out of the race so far.
    int KnockedOutCount() const { return run_.value.knockOutCount; }
    Racer* Player() const { return run_.value.player.Get(); }
    const Standings& GetStandings() const { return run_.value.standings; }
    std::span<const CheckpointGate> Gates() const { return run_.value.gates; }
    int CheckpointCount() const { return static_cast<int>(run_.value.gates.size()); }
    vehicle::Waypoint* FirstWaypoint() const;
    RaceRules* Rules() const { return run_.value.rules.get(); }
    /// Seconds since "go" on the fixed clock.
    float RaceTime() const;
    /// Seconds of countdown left (0 once racing).
    float CountdownLeft() const;
    /// Whole seconds the countdown shows now (3, 2, 1; 0 at and after "go").
    int CountdownShown() const;
    float SpeedFactorFor(AiDifficulty difficulty) const;
    /// The name an object gets without the engine's clone suffix.
    static std::string WithoutCloneSuffix(std::string name);

    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

protected:
    /// The racing step: advance every racer, apply the rules, rank.
    void StepRacers(float dt);
    /// The start of the race: release every car.
    void StartRace();
    void HoldAll(bool held);
    /// The waypoint of the loop nearest `position` that lies ahead along `forward`.
    vehicle::Waypoint* WaypointAhead(engine::Vector3 position, engine::Vector3 forward) const;

private:
    /// What one running stage has built up; a copy of the manager starts without it.
    struct Run {
        std::vector<engine::Ref<Racer>> racers;
        engine::Ref<Racer> player;
        Standings standings;
        std::vector<CheckpointGate> gates;
        engine::Ref<vehicle::Waypoint> firstWaypoint;
        std::unique_ptr<RaceRules> rules;
        RaceState stateBeforePause = RaceState::StartingGrid;
        int opponentsSpawned = 0;
        bool counting = false;  ///< a countdown was started: the flow runs
        bool raceBegun = false;
        int gridStepsLeft = 0;
        int countdownStepsLeft = 0;
        int lastCountShown = -1;
        long long raceSteps = 0;
        int finishCount = 0;
        int knockOutCount = 0;
    };
    engine::NotCopied<Run> run_;
};

}  // namespace racingkit
