// The stage scene: everything of StageContent.h but its UI (StageUi.cpp).

#include <optional>

#include "content/driving/DrivingContent.h"
#include "content/stage/SceneBasics.h"
#include "content/stage/StageCamera.h"
#include "content/stage/StageScenery.h"
#include "content/stage/StageContent.h"
#include "content/stage/StageUi.h"
#include "content/ui/OrientedFieldOfView.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "framework/ui/SceneMusic.h"
#include "game/stage/DataLoader.h"
#include "game/stage/ModeUI.h"
#include "game/stage/RaceManager.h"
#include "game/stage/ResourceManager.h"
#include "game/stage/RobotManager.h"
#include "racingkit/track/TrackBuilder.h"
#include "vehicle/VehicleCamera.h"

namespace content {

using engine::SceneObject;

namespace {

/// "modes[2].levels[1] \"Level 2\"": how errors name an entry.
std::string EntryName(const std::string& list, size_t index, const std::string& name = {}) {
    // The index is written zero-based, as it stands in the data, while fallback object names count
    // from 1: the unnamed first level is logged as levels[0] but called "Level 1" in the scene.
    // The quoted name is added only when there is one.
    std::string entry = engine::Format("{0}[{1}]", list, static_cast<int>(index));
    if (!name.empty()) entry += " \"" + name + "\"";
    return entry;
}

/// A child of `parent` at a checked place; nullptr (logged) for a bad transform.
SceneObject* PlaceChild(SceneObject& parent, const PlacedPoint& p, const std::string& fallbackName,
                        const std::string& file, const std::string& entry) {
    // The pose is checked before anything is created, so a refused entry leaves no stray child
    // under the parent. Callers have to test the result before they store or use it.
    std::string problem;
    const auto pose = PoseOf(p, problem);
    if (!pose) {
        RefuseEntry(file, entry, problem);
        return nullptr;
    }
    SceneObject& o = SceneObject::Create(p.name.empty() ? fallbackName : p.name, parent);
    o.GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
    return &o;
}

/// The sun and the player camera (which is also where the stage is heard from).
engine::Camera& BuildLightAndCamera() {
    BuildSun({50.0f, -30.0f, 0.0f});
    SceneObject& camera = SceneObject::Create("PlayerCamera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPositionAndRotation({0.0f, 6.0f, 50.0f}, engine::Quaternion::Euler(15.0f, 0.0f, 0.0f));
    auto& view = camera.AddComponent<engine::Camera>();
    camera.AddComponent<ui_build::OrientedFieldOfView>();  // wider on a portrait screen
    camera.AddComponent<StageCamera>();
    camera.AddComponent<vehicle::VehicleCamera>();
    camera.AddComponent<engine::AudioListener>();
    camera.AddComponent<ZEM::Audio::SceneMusic>().clip = "StageMusic";
    return view;
}

/// The driving panel, HUD, minimaps, stunt pop-up, intro camera and water zones along the
/// track; the HUD's reset points are every fourth waypoint and every mode's spawn points.
void PlaceDriving(const racingkit::BuiltTrack& track, const StageData& data, SceneObject& spawns,
                  engine::Camera& camera) {
    // The site only borrows: the track is a local of BuildStageFromData and the layout belongs to
    // the caller's data, so both pointers can be relied on only while this call runs.
    DrivingSite site;
    site.track = &track;
    site.layout = &data.layout.track.layout;
    // Counting starts at the first child, so ten waypoints give numbers 0, 4 and 8. Without a
    // waypoints object the spawn points alone serve as reset points.
    if (SceneObject* waypoints = track.waypoints.Get())
        for (int i = 0; i < waypoints->ChildCount(); i += 4) site.resetPoints.push_back(waypoints->GetChild(i));
    // This walks the two-level tree BuildSpawnPoints makes, mode first and then level. Refused
    // levels were never created there, so no null can reach the list.
    for (int m = 0; m < spawns.ChildCount(); ++m)
        for (int k = 0; k < spawns.GetChild(m)->ChildCount(); ++k)
            site.resetPoints.push_back(spawns.GetChild(m)->GetChild(k));
    site.playerCamera = &camera;
    PlaceDrivingWidgets(SceneObject::Create("StageDriving"), site);
}

/// Every mode's spawn points, one child per level under a child per mode; returns their container.
SceneObject& BuildSpawnPoints(RaceManager& race, const StageData& data) {
    // The container is returned even when every mode is refused; PlaceDriving then finds no
    // children in it and adds no spawn points.
    SceneObject& container = SceneObject::Create("PlayerSpawns");
    for (size_t i = 0; i < data.spawns.modes.size(); ++i) {
        const ModeSpawns& mode = data.spawns.modes[i];
        const auto entry = EntryName("modes", i);
        // Two cases end in a null list: a number that is no mode at all, and a mode for which the
        // manager keeps no spawn list. Both are refused with the same message, and the loop goes
        // on with the next mode.
        const auto known = ModeFromNumber(mode.mode);
        RaceManager::SpawnList* list = known ? race.PlayerSpawnerTrans(*known) : nullptr;
        if (!list) {
            RefuseEntry(data.spawnsFile, entry, engine::Format("mode {0} is not a mode from 1 to 11", mode.mode));
            continue;
        }
        SceneObject& modeRoot = SceneObject::Create(engine::Format("Mode {0}", mode.mode), container);
        // Only levels that could be placed are added, so the manager's list holds no null from
        // here. The error path joins both indices, for example modes[2].levels[1] with the level's
        // name after it.
        for (size_t k = 0; k < mode.levels.size(); ++k) {
            const PlacedPoint& level = mode.levels[k];
            if (SceneObject* point = PlaceChild(modeRoot, level, engine::Format("Level {0}", static_cast<int>(k) + 1),
                                                data.spawnsFile, entry + "." + EntryName("levels", k, level.name)))
                list->emplace_back(point);
        }
    }
    return container;
}

/// The speed-bump groups, one per level: low static boxes across the road.
void BuildSpeedBumps(RaceManager& race, const StageData& data) {
    const StageLayoutFile& layout = data.layout;
    std::string problem;
    // PositionOf serves here as a reader of three numbers. It fills the problem text when it
    // fails, which is why the message below depends on whether there is a size. A refusal drops
    // all the bump groups, since they share this one size.
    auto size = PositionOf(layout.bumpSize, problem);
    if (!size || size->x <= 0.0f || size->y <= 0.0f || size->z <= 0.0f) {
        RefuseEntry(data.layoutFile, "bumpSize", size ? "every size must be above 0" : problem);
        return;
    }
    auto& assets = engine::Engine::Current().Assets();
    // One mesh is created for all bumps of all groups; each bump only refers to it, and its
    // collider below takes the same size, so what is seen and what is hit agree.
    auto& mesh = assets.Create<engine::Mesh>("SpeedBump",
                                             engine::procedural::Box(*size, engine::Color(0.95f, 0.78f, 0.12f, 1.0f)));
    SceneObject& container = SceneObject::Create("SpeedBumps");
    for (size_t g = 0; g < layout.speedBumps.size(); ++g) {
        const BumpGroup& group = layout.speedBumps[g];
        SceneObject& groupRoot = SceneObject::Create(
            group.name.empty() ? engine::Format("Level {0}", static_cast<int>(g) + 1) : group.name, container);
        for (size_t b = 0; b < group.bumps.size(); ++b) {
            SceneObject* bump =
                PlaceChild(groupRoot, group.bumps[b], engine::Format("Bump {0}", static_cast<int>(b) + 1),
                           data.layoutFile, EntryName("speedBumps", g, group.name) + "." + EntryName("bumps", b));
            if (!bump) continue;
            // Half buried: the box's centre at ground level, so it rises by half its height.
            bump->AddComponent<engine::BoxCollider>().SetSize(*size);
            bump->AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
            bump->AddComponent<engine::MeshRenderer>();
        }
        // The group is added even if some or all of its bumps were refused. The list therefore
        // keeps one entry per group in file order, and a level's index still finds its own group.
        race.Mode6JiansudaiGO.emplace_back(&groupRoot);
    }
}

// Creates one bare, placed object per slot and hands it to the manager. A slot with a bad place is
// logged and adds nothing to the list.
void BuildMode10Slots(RaceManager& race, const StageData& data) {
    SceneObject& container = SceneObject::Create("Model10Levels");
    for (size_t i = 0; i < data.layout.mode10Layouts.size(); ++i) {
        const PlacedPoint& slot = data.layout.mode10Layouts[i];
        // The layouts themselves (target zone, sensors, obstacles) come with the Mode 10 rules.
        if (SceneObject* o = PlaceChild(container, slot, engine::Format("Layout {0}", static_cast<int>(i) + 1),
                                        data.layoutFile, EntryName("mode10Layouts", i, slot.name)))
            race.Model10LevelGO.emplace_back(o);
    }
}

/// A template by path, or nullptr (logged as the entry's error).
SceneObject* TemplateFor(const std::string& path, const std::string& file, const std::string& entry) {
    // A null result has already been logged, so callers need not report it again. Robots, props
    // and opponents are then skipped, but ConfigureRace stores the player's car as it comes, null
    // included.
    SceneObject* t = engine::Resources::Load<SceneObject>(path);
    if (!t) RefuseEntry(file, entry, "no template at \"" + path + "\"");
    return t;
}

// The list receives templates, not placed robots. RegisterStageContent registers them under the
// same folder and name, so it has to run before this for the paths to find them.
void BuildRobots(RaceManager& race, const StageData& data) {
    const StageLayoutFile& layout = data.layout;
    for (size_t i = 0; i < layout.robots.size(); ++i)
        if (SceneObject* t = TemplateFor(kRobotFolder + layout.robots[i].name, data.layoutFile,
                                         EntryName("robots", i, layout.robots[i].name)))
            race.robotPrefabList.emplace_back(t);

    SceneObject& anchorParent = SceneObject::Create("Robots");
    // A refused anchor leaves this null, and the robot templates and fugitive points are still
    // filled in.
    race.robotSpawnerTrans =
        PlaceChild(anchorParent, layout.robotAnchor, "RobotSpawner", data.layoutFile, "robotAnchor");
    SceneObject& fugitives = SceneObject::Create("FugitiveSpawns");
    for (size_t i = 0; i < layout.fugitiveSpawnPoints.size(); ++i) {
        const PlacedPoint& p = layout.fugitiveSpawnPoints[i];
        if (SceneObject* o = PlaceChild(fugitives, p, engine::Format("Point {0}", static_cast<int>(i) + 1),
                                        data.layoutFile, EntryName("fugitiveSpawnPoints", i, p.name)))
            race.FugitivesSpawnTransforms.emplace_back(o);
    }
}

/// One start-of-stage spawner per mode that has a wave: shown only in its mode, it binds the
/// manager's SpawnRobot and SpawnFugitive with the wave's counts.
void BuildRobotWaves(RaceManager& race, const StageData& data) {
    for (size_t i = 0; i < data.layout.robotWaves.size(); ++i) {
        const RobotWave& wave = data.layout.robotWaves[i];
        // Default is a value of the mode type as well, so a successful conversion is not enough: a
        // wave needs a mode it can be shown in.
        const auto mode = ModeFromNumber(wave.mode);
        if (!mode || *mode == GameContentModeEnum::Default) {
            RefuseEntry(data.layoutFile, EntryName("robotWaves", i),
                        engine::Format("mode {0} is not a mode from 1 to 11", wave.mode));
            continue;
        }
        SceneObject& o = SceneObject::Create(engine::Format("RobotWave Mode {0}", wave.mode));
        o.AddComponent<ModeUI>().showMode = *mode;
        auto& robots = o.AddComponent<RobotManager>();
        // Each count is bound as the argument of its call, so a wave of 3 robots and 0 fugitives
        // fires SpawnRobot with 3 and never calls SpawnFugitive. The bindings refer to the
        // manager, which has to exist before the waves are built.
        if (wave.robots > 0) robots.startEvent.AddBinding(race, &RaceManager::SpawnRobot, wave.robots);
        if (wave.fugitives > 0) robots.startEvent.AddBinding(race, &RaceManager::SpawnFugitive, wave.fugitives);
    }
}

// Each prop is an instance of a template, looked up before its place is checked, so an entry with
// both faults logs only the missing template.
void BuildProps(const StageData& data) {
    SceneObject& container = SceneObject::Create("Props");
    for (size_t i = 0; i < data.layout.props.size(); ++i) {
        const PlacedProp& prop = data.layout.props[i];
        const std::string entry = EntryName("props", i, prop.prefab);
        SceneObject* t = TemplateFor(prop.prefab, data.layoutFile, entry);
        if (!t) continue;
        std::string problem;
        // PoseOf takes a PlacedPoint, so the prop's position and yaw are wrapped in one with an
        // empty name; the template path in the entry text identifies it in errors.
        const auto pose = PoseOf(PlacedPoint{{}, prop.position, prop.yaw}, problem);
        if (!pose) {
            RefuseEntry(data.layoutFile, entry, problem);
            continue;
        }
        engine::Instantiate(*t, pose->position, pose->rotation).SetParent(&container);
    }
}

void ConfigureRace(RaceManager& race, const StageData& data) {
    const RaceSetup& setup = data.layout.race;
    race.playerCar = TemplateFor(kPlayerVehicleFolder + setup.playerVehicle, data.layoutFile, "race.playerVehicle");
    // The limits keep a race runnable whatever the file says: 0 laps becomes 1, and a countdown of
    // -5 becomes 0.
    race.totalRacers = std::max(1, setup.totalRacers);
    race.totalLaps = std::max(1, setup.totalLaps);
    race.countdownTime = std::max(0.0f, setup.countdownTime);
    race.raceRewards = setup.raceRewards;
    for (size_t i = 0; i < setup.opponents.size(); ++i) {
        const StageVehicle& opponent = setup.opponents[i];
        if (SceneObject* t = TemplateFor(kOpponentFolder + opponent.name, data.layoutFile,
                                         "race." + EntryName("opponents", i, opponent.name))) {
            // Cars and names are added together, and only when the template was found, so the same
            // index means the same opponent in both lists.
            race.opponentCars.emplace_back(t);
            race.opponentNames.push_back(opponent.name);
        }
    }
}

}  // namespace

// The loaded data is a temporary that lives until the build returns; references to it must not be
// kept by anything that outlives the call.
void BuildStageScene() { BuildStageFromData(LoadStageData()); }

void BuildStageFromData(const StageData& data) {
    engine::Camera& camera = BuildLightAndCamera();
    BuildEventSystem();

    // The result is empty when the layout is refused. Then the dressing with its sky and fog, the
    // attachment to the manager and the driving widgets are all left out, while the manager,
    // props, UI and robot waves are still built.
    const auto track = racingkit::TrackBuilder::Build(data.layout.track.layout);
    if (track)
        DressTrack(*track, data);
    else
        engine::Log::Error(data.layoutFile + ": the track was refused; the stage has no track");

    // The loader and the tracker first: the manager reaches both when it is created and spawns.
    SceneObject::Create("DataLoader").AddComponent<DataLoader>();
    // The reference is kept because BuildStageUi binds the summary's gold event to this tracker.
    auto& tracker = SceneObject::Create("ResourceManager").AddComponent<ResourceManager>();

    // The manager stays inactive while it is filled, so it is created with every list in place.
    SceneObject& manager = SceneObject::Create("RaceManager");
    manager.SetActive(false);
    auto& race = manager.AddComponent<RaceManager>();
    if (track) racingkit::TrackBuilder::Attach(race, *track);
    ConfigureRace(race, data);
    SceneObject& spawns = BuildSpawnPoints(race, data);
    BuildSpeedBumps(race, data);
    BuildMode10Slots(race, data);
    BuildRobots(race, data);
    BuildProps(data);
    // Whatever the manager needs at creation must be set above this line. The UI, driving widgets
    // and waves follow it, and the waves only bind calls to the finished manager.
    manager.SetActive(true);

    BuildStageUi(tracker, data);
    if (track) PlaceDriving(*track, data, spawns, camera);
    BuildRobotWaves(race, data);
}

}  // namespace content
