// PlaceDrivingWidgets: the stage's driving canvas, cameras, stunt table, chase spawn points,
// water zones and the behaviourless markers.

#include <string>

#include "content/driving/DrivingContent.h"
#include "content/driving/DrivingPanel.h"
#include "content/driving/DrivingTuning.h"
#include "content/ui/OrientedFieldOfView.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralMeshes.h"
#include "game/stage/driving/CustomHUD.h"
#include "game/stage/driving/StuntManager.h"
#include "game/stage/driving/VehicleMenu.h"
#include "game/stage/widgets/CustomUI.h"
#include "game/stage/widgets/MiniMapWnd.h"
#include "game/stage/widgets/MiniMapWnd_Square.h"
#include "game/stage/widgets/Pendulum.h"
#include "game/stage/widgets/StartCamera.h"
#include "game/stage/widgets/StopAdManager.h"
#include "game/stage/widgets/WaterSlowdown.h"
#include "racingkit/track/TrackBuilder.h"
#include "racingkit/ui/KitWidgets.h"
#include "vehicle/OnScreenInput.h"
#include "vehicle/VehicleCamera.h"

namespace content {

using namespace engine;
namespace w = racingkit::widgets;

namespace {

constexpr int kDrivingCanvasOrder = 5;  ///< above the kit's stage UI, below prompts and the HUD

/// A place along the track in the track's own frame, or nothing (logged) without a track.
std::optional<Vector3> AlongTrack(const DrivingSite& site, const driving::TrackSpot& spot, const char* what) {
    // The root is checked too because callers dereference it as the parent of what they place.
    if (!site.track || !site.layout || !site.track->root) {
        Log::Warning(std::string("Driving content: no track to place ") + what + " along");
        return std::nullopt;
    }
    const Vector3 centre = racingkit::TrackBuilder::PointAt(*site.layout, spot.trackDistance);
    // Up cross heading points to the right of travel: heading (0, 0, 1) gives (1, 0, 0), so
    // lateral 3 and height 1 move the spot by (3, 1, 0). A negative lateral goes left.
    const Vector3 right =
        Vector3::Cross(Vector3::Up, racingkit::TrackBuilder::HeadingAt(*site.layout, spot.trackDistance));
    return centre + right * spot.lateral + Vector3(0.0f, spot.height, 0.0f);
}

// Must run before PlaceCanvas, which hands the follow camera set here to the vehicle menu.
void PlaceCameras(SceneObject& root, const DrivingSite& site, const driving::DrivingStageTuning& tuning,
                  DrivingWidgets& out) {
    if (site.playerCamera) {
        out.playerCamera = site.playerCamera;
    } else {
        SceneObject& player = SceneObject::Create("PlayerCamera", root);
        player.SetTag("MainCamera");
        out.playerCamera = &player.AddComponent<Camera>();
    }
    // Works for both the site's camera and the new one; a follow camera that is already there is
    // kept with its own settings.
    out.followCamera = &out.playerCamera->Owner().GetOrAddComponent<vehicle::VehicleCamera>();

    SceneObject& intro = SceneObject::Create("IntroCamera", root);
    intro.AddComponent<Camera>().SetDepth(1.0f);
    intro.AddComponent<ui_build::OrientedFieldOfView>();
    out.startCamera = &intro.AddComponent<StartCamera>();
    // The literal is used only when the file holds an array of the wrong length; a missing member
    // already has its default from the tuning struct.
    out.startCamera->offset = driving::Vector(tuning.introCameraOffset, {0.0f, 3.0f, 26.0f}, "introCameraOffset");
    out.startCamera->playerCamera = out.playerCamera;
}

// Reads its own file, apart from the stage tuning the other steps share, and copies the values
// once; later edits to the table do not reach this manager.
void PlaceStuntTable(SceneObject& root, DrivingWidgets& out) {
    const driving::StuntTableTuning table = driving::StuntTable();
    auto& stunts = SceneObject::Create("StuntManager", root).AddComponent<StuntManager>();
    stunts.driftScoreRate = table.driftScoreRate;
    stunts.driftConnectDelay = table.driftConnectDelay;
    stunts.driftBoostAdd = table.driftBoostAdd;
    stunts.jumpScoreRate = table.jumpScoreRate;
    stunts.jumpBoostAdd = table.jumpBoostAdd;
    stunts.stunts = driving::StuntDefinitions(table);
    out.stuntManager = &stunts;
}

void PlaceChaseSpawnPoints(const DrivingSite& site, const driving::DrivingStageTuning& tuning, DrivingWidgets& out) {
    for (size_t i = 0; i < tuning.chaseSpawnPoints.size(); ++i) {
        const auto at = AlongTrack(site, tuning.chaseSpawnPoints[i], "a chase spawn point");
        // Whether a place can be found depends on the site alone, not on the spot, so the first
        // failure holds for the rest; returning here logs one warning instead of one per point.
        if (!at) return;
        // AlongTrack answers in the track's frame, so the point is parented to the track root and
        // its position set as local. It therefore moves with the track and is not a child of the
        // "Driving" object.
        SceneObject& point = SceneObject::Create(Format("ChaseSpawn {0}", static_cast<int>(i)), *site.track->root);
        point.GetTransform().SetLocalPosition(*at);
        out.chaseSpawnPoints.push_back(&point);
    }
}

void PlaceWaterZones(const DrivingSite& site, const driving::DrivingStageTuning& tuning, DrivingWidgets& out) {
    for (const driving::WaterZoneTuning& zone : tuning.waterZones) {
        const auto at = AlongTrack(site, zone.at, "a water zone");
        // Stops at the first failure for the same reason as the chase spawn points.
        if (!at) return;
        WaterSlowdown& water = PlaceWaterZone(*site.track->root, *at,
                                              driving::Vector(zone.size, {14.0f, 1.2f, 12.0f}, "a water zone's size"));
        // PlaceWaterZone leaves both of these at the component's defaults, so the tuned values are
        // applied afterwards.
        water.slowdownFactor = zone.slowdownFactor;
        water.floatForce = zone.floatForce;
        out.waterZones.push_back(&water);
    }
}

// Both maps are built whatever the tuning says, and the flags only set which are active. The
// pointers in `out` are thus set even for a map that is switched off, and it can be switched on
// later.
void PlaceMiniMaps(SceneObject& canvas, const driving::DrivingStageTuning& tuning, DrivingWidgets& out) {
    // The top-right corner of the stage UI's grid; the square map takes it when the round one
    // is off, else it sits to its left.
    constexpr float kMargin = 16.0f, kSize = 200.0f;
    SceneObject& round = w::Box(canvas, "MiniMapWnd",
                                w::At({1.0f, 1.0f}, {-(kMargin + kSize * 0.5f), -(kMargin + kSize * 0.5f)}, {kSize, kSize}));
    out.miniMap = &round.AddComponent<MiniMapWnd>();
    driving::BuildMiniMap(round, *out.miniMap, true, tuning.miniMapScale);
    round.SetActive(tuning.circularMiniMap);

    // With the round map on, the square one's right edge is 16 + 200 + 8 + 64 + 8 = 296 units from
    // the canvas edge, which puts its centre at x = -396. With it off the edge is at 16 and the
    // centre at -116, the round map's own place.
    const float squareRight = tuning.circularMiniMap ? kMargin + kSize + 8.0f + 64.0f + 8.0f : kMargin;
    SceneObject& square = w::Box(canvas, "MiniMapWnd_Square",
                                 w::At({1.0f, 1.0f}, {-(squareRight + kSize * 0.5f), -(kMargin + 75.0f)}, {kSize, 150.0f}));
    out.squareMiniMap = &square.AddComponent<MiniMapWnd_Square>();
    driving::BuildMiniMap(square, *out.squareMiniMap, false, tuning.miniMapScale);
    square.SetActive(tuning.squareMiniMap);
}

// Relies on PlaceCameras and PlaceChaseSpawnPoints having filled `out`: run earlier, it would give
// the menu a null camera and no spawn points. Each component is added before the builder that
// binds buttons to it or fills its references.
void PlaceCanvas(SceneObject& root, const DrivingSite& site, const driving::DrivingStageTuning& tuning,
                 DrivingWidgets& out) {
    SceneObject& canvas = SceneObject::Create("DrivingCanvas", root);
    w::MakeScreenCanvas(canvas, kDrivingCanvasOrder);
    out.canvas = &canvas;

    // Created before the controls because each of them stores its address; it has to live as long
    // as they do, which sharing the "Driving" root provides.
    out.onScreenInput = &SceneObject::Create("OnScreenInput", root).AddComponent<vehicle::OnScreenInput>();
    driving::BuildOnScreenControls(canvas, *out.onScreenInput);

    out.vehicleMenu = &canvas.AddComponent<VehicleMenu>();
    VehicleMenu& menu = *out.vehicleMenu;
    driving::BuildDrivingPanel(canvas, menu);
    menu.cam = out.followCamera;
    menu.spawnPoint = driving::Vector(tuning.chaseSpawnPoint, {0.0f, 1.0f, 0.0f}, "chaseSpawnPoint");
    menu.spawnRot = driving::Vector(tuning.chaseHeading, Vector3::Forward, "chaseHeading");
    // Finds the template that RegisterDrivingContent registered under the same tuned path, so that
    // call must come first. A missing template is logged and the rest of the canvas is still
    // built.
    menu.chaseVehicleDamage = Resources::Load<SceneObject>(tuning.chaseVehiclePath);
    if (!menu.chaseVehicleDamage) Log::Error("Driving content: no chase vehicle template " + tuning.chaseVehiclePath);
    for (SceneObject* point : out.chaseSpawnPoints) menu.spawnRobotTrans.emplace_back(point);

    out.hud = &canvas.AddComponent<CustomHUD>();
    for (SceneObject* point : site.resetPoints) out.hud->transforms.emplace_back(point);
    driving::BuildResetButton(canvas, *out.hud);

    out.customUI = &canvas.AddComponent<CustomUI>();
    driving::BuildStuntPopup(canvas, *out.customUI);
    PlaceMiniMaps(canvas, tuning, out);
}

}  // namespace

// Fills in the splash and sound references but not the slowdown and float values, which a caller
// may set on the returned component. The scene owns the zone; the reference is only for access.
WaterSlowdown& PlaceWaterZone(SceneObject& parent, Vector3 ground, Vector3 size) {
    SceneObject& zone = SceneObject::Create("WaterZone", parent);
    zone.GetTransform().SetLocalPosition(ground);
    auto& trigger = zone.AddComponent<BoxCollider>();
    // The zone's origin is on the ground, so the box is raised by half its height: a size.y of 2.5
    // puts the centre at 1.25 and the box spans 0 to 2.5.
    trigger.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    trigger.SetSize(size);
    trigger.SetTrigger(true);

    AssetStore& assets = Engine::Current().Assets();
    SceneObject& surface = SceneObject::Create("Surface", zone);
    // The visible water lies at half the trigger's height, so the trigger reaches as far above the
    // surface as below it.
    surface.GetTransform().SetLocalPosition({0.0f, size.y * 0.5f, 0.0f});
    Material& material = assets.Create<Material>("Water");
    material.SetColor(Material::kColor, {0.16f, 0.42f, 0.62f, 0.75f});
    surface.AddComponent<MeshFilter>().SetSharedMesh(
        &assets.Create<Mesh>("WaterSurface", procedural::Plane({size.x, size.z})));
    surface.AddComponent<MeshRenderer>().SetSharedMaterial(&material);

    SceneObject& splash = SceneObject::Create("AlgaeBloom", zone);
    auto& particles = splash.AddComponent<ParticleSystem>();
    // Set up as a one-shot: it does not start by itself, does not loop, and with a rate of 0 its
    // particles come from the burst of 40 alone.
    particles.settings.playOnEnable = false;
    particles.settings.looping = false;
    particles.settings.duration = 0.4f;
    particles.settings.rate = 0.0f;
    particles.settings.burst = 40;
    particles.settings.speed = 4.0f;
    particles.settings.coneAngle = 40.0f;
    particles.settings.gravity = 1.0f;
    particles.settings.startColor = {0.55f, 0.8f, 0.6f, 0.9f};
    // Same colour as the start with zero alpha, so the droplets fade out without changing hue.
    particles.settings.endColor = {0.55f, 0.8f, 0.6f, 0.0f};

    auto& audio = zone.AddComponent<AudioSource>();
    audio.SetClip(Resources::Load<AudioClip>("WaterEnter"));  // silent until content ships the clip

    auto& water = zone.AddComponent<WaterSlowdown>();
    // Both targets sit on the zone or its child, so they share the lifetime of the component that
    // points at them.
    water.algaeBloom = &particles;
    water.waterEnterAudio = &audio;
    return water;
}

// The order of the steps matters: cameras and chase spawn points come before the canvas, whose
// menu takes both from `out`. The returned pointers do not own anything; they refer to objects in
// the scene and are good only while those exist.
DrivingWidgets PlaceDrivingWidgets(SceneObject& stageRoot, const DrivingSite& site) {
    // One copy of the stage tuning serves every step, so they all work from the same values.
    const driving::DrivingStageTuning tuning = driving::DrivingStage();
    DrivingWidgets out;
    // Built inactive, so every component is created with its references set.
    SceneObject& root = SceneObject::Create("Driving", stageRoot);
    root.SetActive(false);
    PlaceCameras(root, site, tuning, out);
    PlaceStuntTable(root, out);
    PlaceChaseSpawnPoints(site, tuning, out);
    PlaceWaterZones(site, tuning, out);
    PlaceCanvas(root, site, tuning, out);
    root.AddComponent<Pendulum>();
    root.AddComponent<StopAdManager>();
    // Activated last, once the whole tree under it is wired; moving this up would let components
    // start with references still unset.
    root.SetActive(true);
    return out;
}

}  // namespace content
