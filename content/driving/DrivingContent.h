#pragma once
// Driving in the stage: the fleeing robot and fugitive templates, the chase vehicle, and the
// stage's driving widgets (driving panel, on-screen controls, HUD reset, stunt pop-up,
// minimaps, cameras, stunt table, water zones). The stage scene's builder calls
// PlaceDrivingWidgets once the track is built; the player vehicle templates call
// AddPlayerDriving. Designer data: content/data/driving/ (DrivingTuning.h).

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}
namespace racingkit {
struct BuiltTrack;
struct TrackLayout;
}  // namespace racingkit
namespace vehicle {
class OnScreenInput;
class VehicleCamera;
}  // namespace vehicle
class CustomHUD;
class CustomUI;
class MiniMapWnd;
class MiniMapWnd_Square;
class StartCamera;
class StuntManager;
class VehicleMenu;
class WaterSlowdown;

namespace content {

/// The physics layer of walls and buildings the player can hide behind from a fleeing driver.
inline constexpr const char* kViewBlockLayer = "ViewBlock";

/// Names the "ViewBlock" layer (index 10 unless taken), registers the chase vehicle
/// ("Vehicles/ChaseVehicleDamage": a police car hunting the player) and the minimap sprites,
/// gives every player vehicle template built from now on its touch and tilt input
/// (AddPlayerDriving, through the vehicle content's part list), and puts the autoplay bot's
/// police chase in its table for Mode 8. Idempotent; call at start-up, before the first
/// player vehicle template is loaded, and again after a process-state reset.
void RegisterDrivingContent();

/// The index of the "ViewBlock" layer, naming it when it has no index yet (-1 when all 31
/// named layers are taken).
int ViewBlockLayer();

/// What the player vehicle templates carry for driving: the touch and tilt input relay.
void AddPlayerDriving(engine::SceneObject& vehicleRoot);
/// Makes a built vehicle template a fleeing robot or fugitive: tagged "AviodAI", an AvoidAI
/// with the avoidDistance, speed and view-block layers of DrivingStage.json's
/// `fleeingDriver`, the brake pedal reversing (for backing off) and no automatic righting
/// (the driver sets itself upright).
void AddFleeingDriver(engine::SceneObject& vehicleRoot);

/// Where the stage's driving widgets go.
struct DrivingSite {
    /// The racing track: water zones and chase spawn points are placed along it (both are
    /// skipped, logged, without one).
    const racingkit::BuiltTrack* track = nullptr;
    const racingkit::TrackLayout* layout = nullptr;
    /// The reset points of the HUD's "back on the course" action, every course's (for
    /// example the track's waypoints and each mode's spawn points).
    std::vector<engine::SceneObject*> resetPoints;
    /// The stage's player camera, when it has one: the panel and the intro camera use it
    /// (a follow camera is added to it when it has none). Without one a camera is made.
    engine::Camera* playerCamera = nullptr;
};

/// What PlaceDrivingWidgets made.
struct DrivingWidgets {
    engine::SceneObject* canvas = nullptr;  ///< the screen canvas of every driving widget
    VehicleMenu* vehicleMenu = nullptr;
    CustomHUD* hud = nullptr;
    CustomUI* customUI = nullptr;
    MiniMapWnd* miniMap = nullptr;
    MiniMapWnd_Square* squareMiniMap = nullptr;
    vehicle::OnScreenInput* onScreenInput = nullptr;
    engine::Camera* playerCamera = nullptr;
    vehicle::VehicleCamera* followCamera = nullptr;  ///< on the player camera's object
    StartCamera* startCamera = nullptr;
    StuntManager* stuntManager = nullptr;
    std::vector<WaterSlowdown*> waterZones;
    std::vector<engine::SceneObject*> chaseSpawnPoints;
};

/// Builds the driving widgets of the stage under `stageRoot`: the canvas (driving panel with
/// its toggles, gauges, labels and spawn-bot control, on-screen pedals, steering pads,
/// hand-brake and boost, the HUD reset button, the stunt pop-up with "StuntNameText" and
/// "StuntTimeText", the minimaps), the player camera unless the site has one (a follow
/// camera, tagged "MainCamera") and the intro camera, the stunt table, the chase spawn points, the water zones along
/// the track, and the behaviourless Pendulum and StopAdManager. The scene needs an event dispatcher for the controls.
DrivingWidgets PlaceDrivingWidgets(engine::SceneObject& stageRoot, const DrivingSite& site);

/// One water zone: a trigger box of `size` centred `size.y / 2` above `ground` (local to
/// `parent`), with its splash effect and splash sound and a water surface to see.
WaterSlowdown& PlaceWaterZone(engine::SceneObject& parent, engine::Vector3 ground, engine::Vector3 size);

}  // namespace content
