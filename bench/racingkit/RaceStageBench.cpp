// One fixed step of a racing stage on the test track: the player (driven by a computer
// driver, as a bot-played stage is) and 8 opponents, with the stage manager counting
// checkpoints and ranking every step.
//
//   BM_RaceStageStep: the whole stage, one frame of exactly one fixed step (physics, the
//     nine vehicles, their drivers, the stage manager and its standings).
//   BM_CarsOnlyStep: the baseline, the same stage with the stage manager switched off after
//     the warm-up: the same nine cars and drivers in the same places, so the stage manager's
//     share (progress, rules, standings) is the difference.
//
// Both first run 5 s of the race (countdown and start), so the cars are spread out and
// moving when the timing starts.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/ProcessState.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "racingkit/race/RaceManager.h"
#include "racingkit/track/TrackBuilder.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/VehicleBuilder.h"

namespace {

using namespace racingkit;
using engine::SceneObject;

constexpr float kStep = 0.02f;
constexpr int kOpponents = 8;

struct Stage {
    std::unique_ptr<engine::Engine> engine;

    explicit Stage(bool withKit) {
        engine::ProcessState::ResetAll();
        engine::Resources::ClearRegistrations();
        engine = std::make_unique<engine::Engine>();
        engine->AddModule<engine::PhysicsWorld>();
        vehicle::VehicleBuilder::RegisterTemplate("PlayerVehicles/Sedan", "sedan");
        const BuiltTrack track = *TrackBuilder::Build(TrackLayout{});
        auto& o = SceneObject::Create("RaceManager");
        o.SetActive(false);
        auto& race = o.AddComponent<RaceManager>();
        race.loadRacePreferences = false;
        race.playerCar = engine::Resources::Load<SceneObject>("PlayerVehicles/Sedan");
        race.totalRacers = kOpponents + 1;
        race.totalLaps = 1000;
        TrackBuilder::Attach(race, track);
        race.OnRacerSpawned.Add([&race](Racer& racer) {
            if (racer.isPlayer) racer.Owner().AddComponent<vehicle::FollowDriver>().target = race.FirstWaypoint();
        });
        o.SetActive(true);
        engine->RunFrames(static_cast<int>(5.0f / kStep), kStep);
        if (!withKit) race.SetEnabled(false);
    }
    ~Stage() {
        engine.reset();
        engine::ProcessState::ResetAll();
        engine::Resources::ClearRegistrations();
    }
};

void RunSteps(benchmark::State& state, bool withKit) {
    Stage stage(withKit);
    for (auto _ : state) stage.engine->Tick(kStep);
    if (withKit) {
        const RaceManager& race = *RaceManager::instance;
        state.counters["racers"] = static_cast<double>(race.Racers().size());
        state.counters["leader_passes"] = race.GetStandings().Ranked().front().passes;
    }
}

void BM_RaceStageStep(benchmark::State& state) { RunSteps(state, true); }
void BM_CarsOnlyStep(benchmark::State& state) { RunSteps(state, false); }

BENCHMARK(BM_RaceStageStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CarsOnlyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
