// One frame of a racing stage as the game runs it, headless, with one physics step a frame
// (the costlier kind of frame at 60 frames a second, where most frames have one step and a
// few none):
//
//   BM_StageFrame/0   the game's stage scene (Mode 1, level 0) built from its data: the
//                     player's car driven by the follow driver (as the autoplay bot drives
//                     it), four opponents, 200 dynamic props (boxes with rigid bodies beside
//                     the road, settled), the whole stage UI with its race-data labels, the
//                     tracker, the speed bumps and every mode's spawn points and objects.
//   BM_StageFrame/1   the same with the props kept awake (they never sleep: every resting
//                     contact is solved every step), the worst case for the props.
//   BM_KitRaceFrame   the baseline: the racing kit's race of the same five cars on the same
//                     track, without the game's stage, UI or props.
//
// All first run 6 s of the race (countdown and start), so the cars are moving and spread out.

#include <benchmark/benchmark.h>

#include <memory>

#include "content/menu/MenuContent.h"
#include "content/stage/StageContent.h"
#include "content/ui/UiContent.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/base/ProcessState.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Settings.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/window/StandardModules.h"
#include "game/stage/RaceManager.h"
#include "racingkit/race/Racer.h"
#include "racingkit/track/TrackBuilder.h"
#include "vehicle/FollowDriver.h"

namespace {

using engine::SceneObject;

constexpr float kStep = 0.02f;
constexpr int kProps = 200;
constexpr const char* kCrate = "Bench/Crate";

/// A 0.8 m crate of 25 kg.
void BuildCrate(SceneObject& root) {
    auto& mesh = engine::Engine::Current().Assets().Create<engine::Mesh>(
        "BenchCrate", engine::procedural::Box({0.8f, 0.8f, 0.8f}, engine::Color(0.6f, 0.4f, 0.2f, 1.0f)));
    root.AddComponent<engine::Rigidbody>().SetMass(25.0f);
    root.AddComponent<engine::BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
    root.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
    root.AddComponent<engine::MeshRenderer>();
}

void DriveThePlayer(racingkit::RaceManager& race) {
    race.OnRacerSpawned.Add([&race](racingkit::Racer& racer) {
        if (racer.isPlayer) racer.Owner().AddComponent<vehicle::FollowDriver>().SetTarget(race.FirstWaypoint());
    });
}

struct Run {
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::StandardModules> modules;

    explicit Run(bool gameStage, bool propsAwake = false) {
        engine::ProcessState::ResetAll();
        engine::Resources::ClearRegistrations();
        engine = std::make_unique<engine::Engine>();
        modules = std::make_unique<engine::StandardModules>(
            engine::InstallStandardModules(*engine, engine::StandardModuleOptions::Headless()));
        content::RegisterUiContent();
        content::RegisterVehicleContent();
        content::RegisterStageContent();
        content::RegisterMenuContent();
        engine::Resources::RegisterTemplate(kCrate, BuildCrate);
        content::StageData data = content::LoadStageData();
        if (gameStage) {
            data.layout.props.clear();
            // Ten rows of twenty inside the loop, clear of the road.
            for (int i = 0; i < kProps; ++i)
                data.layout.props.push_back(
                    {kCrate,
                     {20.0f + 2.5f * static_cast<float>(i % 20), 0.4f, 30.0f + 8.0f * static_cast<float>(i / 20)},
                     0.0f});
            engine->SetBuildList({{"Stage", [data] { content::BuildStageFromData(data); }}});
            engine::Settings::SetInt("CurrentModeType", 1);
            engine::Settings::SetString("PlayerVehicle", "SMOKE");
            engine->LoadSceneNow(0);
            DriveThePlayer(*RaceManager::instance);
            if (propsAwake)
                for (auto* body : engine::FindObjectsOfType<engine::Rigidbody>())
                    if (body->Owner().Name().starts_with("Crate")) body->SetSleepThreshold(0.0f);
        } else {
            engine->SetBuildList({{"Race", [data] { KitRace(data); }}});
            engine->LoadSceneNow(0);
        }
        engine->RunFrames(static_cast<int>(6.0f / kStep), kStep);
    }
    ~Run() {
        modules.reset();
        engine.reset();
        engine::ProcessState::ResetAll();
        engine::Resources::ClearRegistrations();
    }

    /// The kit's race alone: its manager on the same track, the same player car and opponents.
    static void KitRace(const content::StageData& data) {
        const auto track = racingkit::TrackBuilder::Build(data.layout.track.layout);
        SceneObject& o = SceneObject::Create("RaceManager");
        o.SetActive(false);
        auto& race = o.AddComponent<racingkit::RaceManager>();
        race.loadRacePreferences = false;
        racingkit::TrackBuilder::Attach(race, *track);
        race.playerCar = engine::Resources::Load<SceneObject>("PlayerVehicles/SMOKE");
        for (const auto& opponent : data.layout.race.opponents)
            race.opponentCars.emplace_back(
                engine::Resources::Load<SceneObject>(content::kOpponentFolder + opponent.name));
        race.totalRacers = 5;
        race.totalLaps = 1000;
        DriveThePlayer(race);
        o.SetActive(true);
    }
};

void BM_StageFrame(benchmark::State& state) {
    Run run(true, state.range(0) == 1);
    for (auto _ : state) run.engine->Tick(kStep);
    int awake = 0;
    for (auto* body : engine::FindObjectsOfType<engine::Rigidbody>())
        if (body->Owner().Name().starts_with("Crate") && !body->IsSleeping()) ++awake;
    state.counters["props_awake"] = awake;
    state.counters["racers"] = static_cast<double>(RaceManager::instance->Racers().size());
}

void BM_KitRaceFrame(benchmark::State& state) {
    Run run(false);
    for (auto _ : state) run.engine->Tick(kStep);
    state.counters["racers"] = static_cast<double>(racingkit::RaceManager::instance->Racers().size());
}

BENCHMARK(BM_StageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KitRaceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
