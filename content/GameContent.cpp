#include "content/GameContent.h"

#include "content/demo/DemoContent.h"
#include "content/destruction/DestructionContent.h"
#include "content/driving/DrivingContent.h"
#include "content/economy/EconomyContent.h"
#include "content/menu/MenuContent.h"
#include "content/modes/ModeContent.h"
#include "content/platform/PlatformContent.h"
#include "content/scenes/Scenes.h"
#include "content/stage/StageContent.h"
#include "content/ui/UiContent.h"
#include "content/vehicles/VehicleContent.h"

namespace content {

void RegisterGameContent() {
    RegisterUiContent();
    RegisterPlatformContent();
    RegisterEconomyContent();
    RegisterDestructionContent();
    RegisterDrivingContent();  // before the first vehicle template loads
    RegisterModesContent();    // the mode rules, and the modes' parts of the vehicle templates
    RegisterVehicleContent();
    RegisterStageContent();
    RegisterMenuContent();
    RegisterDemoContent();
}

std::vector<engine::SceneEntry> BuildList() { return SceneList(); }

}  // namespace content
