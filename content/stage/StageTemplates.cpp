// The stage's own vehicle templates: the robots (also the fugitives) and the opponents.

#include "content/driving/DrivingContent.h"
#include "content/stage/StageContent.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/base/Log.h"
#include "engine/core/Resources.h"

namespace content {

namespace {

/// Robots and fugitives carry the tag the fleeing drivers are found by.
constexpr const char* kRobotTag = "AviodAI";

/// A stage vehicle template; robots and fugitives (`fleeing`) also get the fleeing driver.
void Register(const std::string& folder, const StageVehicle& v, const std::string& tag, bool fleeing) {
    if (v.name.empty() || v.tuning.empty()) return;
    const engine::Color colour = ColourFromNumbers(v.colour).value_or(engine::Color(0.6f, 0.6f, 0.6f, 1.0f));
    engine::Resources::RegisterTemplate(
        folder + v.name, [tuning = v.tuning, colour, tag, fleeing](engine::SceneObject& root) {
            if (!MakeVehicleTemplate(root, tuning, colour, tag)) {
                engine::Log::Error("The stage vehicle \"" + root.Name() + "\" has no usable tuning \"" + tuning + "\"");
                return;
            }
            if (fleeing) AddFleeingDriver(root);
        });
}

}  // namespace

void RegisterStageContent() {
    const StageData data = LoadStageData();
    for (const StageVehicle& robot : data.layout.robots) Register(kRobotFolder, robot, kRobotTag, true);
    for (const StageVehicle& opponent : data.layout.race.opponents)
        Register(kOpponentFolder, opponent, "Untagged", false);
}

}  // namespace content
