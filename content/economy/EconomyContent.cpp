#include "content/economy/EconomyContent.h"

#include "engine/core/Resources.h"

namespace content {

void RegisterEconomyContent() {
    engine::Resources::RegisterTemplate("UI/Wnd/TreasureWnd", BuildTreasureWnd);
    engine::Resources::RegisterTemplate("UI/Wnd/AddResourceWnd", BuildAddResourceWnd);
    RegisterResourceIcons();
}

EconomyPanels PlaceEconomyPanels(engine::SceneObject& menuCanvas) {
    EconomyPanels panels;
    // The chest button first: the stamina pop-up, drawn later, lies over it.
    panels.treasureBtn = &BuildTreasureBtn(menuCanvas);
    panels.powerPanel = &BuildPowerPanel(menuCanvas);
    panels.loopTreasure = &BuildLoopTreasureTrigger(menuCanvas);
    return panels;
}

}  // namespace content
