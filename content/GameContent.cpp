#include "content/GameContent.h"

#include "content/demo/DemoContent.h"
#include "content/destruction/DestructionContent.h"
#include "content/economy/EconomyContent.h"
#include "content/platform/PlatformContent.h"
#include "content/scenes/Scenes.h"
#include "content/ui/UiTemplates.h"

namespace content {

void RegisterGameContent() {
    RegisterUiContent();
    RegisterPlatformContent();
    RegisterEconomyContent();
    RegisterDestructionContent();
    RegisterDemoContent();
}

std::vector<engine::SceneEntry> BuildList() { return SceneList(); }

}  // namespace content
