#include "content/scenes/Scenes.h"

#include "content/scenes/BootProbe.h"
#include "engine/core/SceneObject.h"

namespace content {

namespace {

void BuildStart() { engine::SceneObject::Create("Boot").AddComponent<BootProbe>(); }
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
