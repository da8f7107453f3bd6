#include "content/scenes/Scenes.h"

#include "content/demo/DemoContent.h"
#include "content/destruction/DestructionContent.h"
#include "content/driving/DrivingContent.h"
#include "content/menu/MenuContent.h"
#include "content/modes/ModeContent.h"
#include "content/platform/PlatformContent.h"
#include "content/scenes/BootProbe.h"
#include "content/stage/SceneBasics.h"
#include "content/stage/StageContent.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

namespace content {

namespace {

// The ad manager and the launch page; it moves on to the menu once the platform login is done.
void BuildStart() {
    BuildStartScene();
    engine::SceneObject::Create("Boot").AddComponent<BootProbe>();
}
// The menu: start window, mode and level buttons, gold and economy panels, the garage.
void BuildMenu() {
    BuildMenuScene();
    engine::SceneObject::Create("Boot").AddComponent<BootProbe>();
}
// The one stage of every mode.
void BuildStage() {
    BuildStageScene();
    BuildModeStage();  // the Mode 10 layouts and the Mode 11 zombie area in the stage's slots
    engine::SceneObject::Create("Boot").AddComponent<BootProbe>();
}

// The fracture scene: breakable props, a chunk wall and the plane slicer to drive into, with
// the player's car, its controls and its follow camera, under the stage's sun, with the event
// system that lets the on-screen controls be pressed.
void BuildFracture() {
    BuildSun({50.0f, -30.0f, 0.0f});
    BuildEventSystem();
    FractureSceneOptions options;
    options.placeDriver = [](engine::SceneObject& spawn) {
        if (auto* car = engine::Resources::Load<engine::SceneObject>("PlayerVehicles/SMOKE")) {
            const auto& at = spawn.GetTransform();
            engine::Instantiate(*car, at.Position(), at.Rotation()).SetName("SMOKE");
        }
        PlaceDrivingWidgets(engine::SceneObject::Create("Driving"), DrivingSite{});
    };
    BuildFractureScene(options);
    engine::SceneObject::Create("Boot").AddComponent<BootProbe>();
}

}  // namespace

std::vector<engine::SceneEntry> SceneList() {
    std::vector<engine::SceneEntry> scenes = {
        {"Start", BuildStart},
        {"Menu", BuildMenu},
        {"Stage", BuildStage},
    };
    // Loaded by name: the fracture scene and the demo scenes.
    scenes.push_back({"Fracture", BuildFracture});
    for (auto& entry : DemoScenes()) scenes.push_back(std::move(entry));
    return scenes;
}

}  // namespace content
