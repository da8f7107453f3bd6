// The fleeing driver of the robot and fugitive templates, the player vehicles' driving input,
// the chase vehicle, the "ViewBlock" layer, and the registration of what driving content provides.

#include <string>

#include "content/driving/DrivingContent.h"
#include "content/driving/DrivingTuning.h"
#include "content/driving/MiniMapSprites.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/base/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Layers.h"
#include "game/stage/ai/AvoidAI.h"
#include "game/stage/ai/ChaseBotStrategy.h"
#include "game/stage/ai/PursuitDriver.h"
#include "game/stage/driving/MobileInputGet.h"
#include "vehicle/FlipControl.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleBuilder.h"
#include "vehicle/VehicleTuning.h"

namespace content {

using namespace engine;

namespace {

constexpr int kPreferredViewBlockLayer = 10;

// Names that resolve are OR-ed together and the others are logged and left out, so one bad entry
// costs only its own bit; an empty list, or one where no name resolves, gives 0.
uint32_t MaskOf(const std::vector<std::string>& layers) {
    uint32_t mask = 0;
    for (const std::string& name : layers) {
        // The view-block layer goes through ViewBlockLayer so that it is named on demand, which
        // lets a mask be built before RegisterDrivingContent has run. Other names are only looked
        // up, not created.
        const int layer = name == kViewBlockLayer ? ViewBlockLayer() : Layers::NameToLayer(name);
        if (layer < 0)
            Log::Warning("Driving content: no layer named " + name + " for a view-block mask");
        else
            mask |= Layers::Bit(layer);
    }
    return mask;
}

/// A car from `tuningName` registered at `path`, finished by `finish`; false (logged) when
/// the tuning cannot be read.
template <class Finish>
bool RegisterCar(const std::string& path, const std::string& tuningName, Finish finish) {
    // The tuning is read once, at registration, and copied into the builder below, so later
    // changes to the file do not reach a template already registered.
    const auto tuning = vehicle::VehicleTuning::Load(tuningName);
    if (!tuning) {
        Log::Error("Driving content: the vehicle tuning " + tuningName + " of " + path + " cannot be read");
        return false;
    }
    Resources::RegisterTemplate(path, [t = *tuning, finish](SceneObject& root) {
        // `finish` runs only on a car that was built, so it can count on the vehicle's parts being
        // there.
        if (vehicle::VehicleBuilder::BuildInto(root, t)) finish(root);
    });
    return true;
}

void RegisterChaseVehicle(const driving::DrivingStageTuning& stage) {
    RegisterCar(stage.chaseVehiclePath, stage.chaseVehicleTuning,
                [](SceneObject& root) { root.AddComponent<PursuitDriver>().quarryTag = "Player"; });
}

}  // namespace

int ViewBlockLayer() {
    // Looking for the name first keeps repeated calls on one index instead of naming a second
    // layer.
    if (const int existing = Layers::NameToLayer(kViewBlockLayer); existing >= 0) return existing;
    for (int offset = 0; offset < Layers::kCount - 1; ++offset) {
        // Starts at the preferred index and wraps round within 1 to kCount - 1, leaving layer 0
        // out. With 32 layers, offset 0 gives 10, offset 21 gives 31, offset 22 wraps to 1 and
        // offset 30 ends on 9.
        const int layer = 1 + (kPreferredViewBlockLayer - 1 + offset) % (Layers::kCount - 1);
        if (Layers::LayerToName(layer).empty() && Layers::SetLayerName(layer, kViewBlockLayer)) return layer;
    }
    Log::Error("Driving content: every layer is named; walls cannot block a fleeing driver's view");
    return -1;
}

void RegisterDrivingContent() {
    ViewBlockLayer();
    RegisterChaseVehicle(driving::DrivingStage());
    AddPlayerVehiclePart("MobileInputGet", AddPlayerDriving);
    RegisterMiniMapSprites();
    ChaseBotStrategy::Register();
}

void AddPlayerDriving(SceneObject& vehicleRoot) { vehicleRoot.GetOrAddComponent<MobileInputGet>(); }

// Call it after the vehicle is built: the body and flip settings are applied only to components
// already on the root, and skipped without a message when they are absent.
void AddFleeingDriver(SceneObject& vehicleRoot) {
    const driving::FleeingDriverTuning tuning = driving::DrivingStage().fleeingDriver;
    vehicleRoot.SetTag("AviodAI");
    if (auto* body = vehicleRoot.GetComponent<vehicle::VehicleBody>()) body->brakeIsReverse = true;
    if (auto* flip = vehicleRoot.GetComponent<vehicle::FlipControl>()) flip->autoRight = false;
    // Reuses an AvoidAI already on the root, so a second call refreshes its values rather than
    // adding another driver.
    auto& ai = vehicleRoot.GetOrAddComponent<AvoidAI>();
    ai.avoidDistance = tuning.avoidDistance;
    ai.speed = tuning.speed;
    ai.viewBlockMask = MaskOf(tuning.viewBlockLayers);
}

}  // namespace content
