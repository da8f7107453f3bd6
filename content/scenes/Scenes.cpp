#include "content/scenes/Scenes.h"

#include "content/demo/DemoContent.h"
#include "content/economy/EconomyContent.h"
#include "content/platform/PlatformContent.h"
#include "content/scenes/BootProbe.h"
#include "content/ui/UiBuild.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/StandardInputModule.h"

namespace content {

namespace {

// The ad manager and the launch page; it moves on to the menu once the platform login is done.
void BuildStart() {
    BuildStartScene();
    engine::SceneObject::Create("Boot").AddComponent<BootProbe>();
}
// The menu: for now the economy panels on a screen canvas.
void BuildMenu() {
    auto& events = engine::SceneObject::Create("EventSystem");
    events.AddComponent<engine::EventDispatcher>();
    events.AddComponent<engine::StandardInputModule>();
    auto& canvas = engine::SceneObject::Create("Canvas");
    ui_build::ScreenCanvas(canvas, 0);
    PlaceEconomyPanels(canvas);
    engine::SceneObject::Create("Boot").AddComponent<BootProbe>();
}
void BuildStage() { engine::SceneObject::Create("Boot").AddComponent<BootProbe>(); }

}  // namespace

std::vector<engine::SceneEntry> SceneList() {
    std::vector<engine::SceneEntry> scenes = {
        {"Start", BuildStart},
        {"Menu", BuildMenu},
        {"Stage", BuildStage},
    };
    // The demo scenes, loaded by name.
    for (auto& entry : DemoScenes()) scenes.push_back(std::move(entry));
    return scenes;
}

}  // namespace content
