#include "content/scenes/Scenes.h"

#include "content/platform/PlatformContent.h"
#include "content/scenes/BootProbe.h"
#include "engine/core/SceneObject.h"

namespace content {

namespace {

// The ad manager and the launch page; it moves on to the menu once the platform login is done.
void BuildStart() {
    BuildStartScene();
    engine::SceneObject::Create("Boot").AddComponent<BootProbe>();
}
void BuildMenu() { engine::SceneObject::Create("Boot").AddComponent<BootProbe>(); }
void BuildStage() { engine::SceneObject::Create("Boot").AddComponent<BootProbe>(); }

}  // namespace

std::vector<engine::SceneEntry> SceneList() {
    return {
        {"Start", BuildStart},
        {"Menu", BuildMenu},
        {"Stage", BuildStage},
    };
}

}  // namespace content
