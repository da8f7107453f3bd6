#pragma once
// The economy's content: templates and icons by resource path, and the menu's economy panels.
// Windows fit a 1280×720 landscape and a 720×1280 portrait screen, as the UI kit's do.

#include "engine/core/SceneObject.h"

namespace ZEM {
class LoopTreasureWndOnEnable;
class PowerPanel;
class TreasureBtn;
}  // namespace ZEM

namespace content {

/// Registers "UI/Wnd/TreasureWnd", "UI/Wnd/AddResourceWnd" and the sprites
/// "Icons/PowerSprite" and "Icons/CoinSprite". Idempotent; the windows need the UI kit's
/// content too (RegisterUiContent: the toast template).
void RegisterEconomyContent();

/// "UI/Wnd/TreasureWnd": its own canvas; under the child "Treasure" a dimmer, the chest, the
/// bar (slider with its fill hander, growing from the left) and the open button.
void BuildTreasureWnd(engine::SceneObject& root);
/// "UI/Wnd/AddResourceWnd": its own canvas with a group opacity; a panel with title, text,
/// the exchange line (icon, name and amount of each side) and the video, exchange and close
/// buttons.
void BuildAddResourceWnd(engine::SceneObject& root);
/// Registers the two icons (drawn in code into small textures).
void RegisterResourceIcons();

/// The menu's stamina panel under `canvas`: a canvas-covering object with PowerPanel, the
/// read-out "PowerTag" (children "power", "add") in the top-left corner and the video offer
/// pop-up "PowerAdd" (children "BtnYes", "BtnNo", "addNum").
ZEM::PowerPanel& BuildPowerPanel(engine::SceneObject& canvas);
/// The chest button under `canvas`, below the stamina read-out.
ZEM::TreasureBtn& BuildTreasureBtn(engine::SceneObject& canvas);
/// The automatic chest's trigger under `canvas`.
ZEM::LoopTreasureWndOnEnable& BuildLoopTreasureTrigger(engine::SceneObject& canvas);

struct EconomyPanels {
    ZEM::PowerPanel* powerPanel = nullptr;
    ZEM::TreasureBtn* treasureBtn = nullptr;
    ZEM::LoopTreasureWndOnEnable* loopTreasure = nullptr;
};
/// Places the three above under the menu scene's screen canvas (a root object with a Canvas;
/// the scene also needs an event dispatcher, and the ad manager from the start scene).
EconomyPanels PlaceEconomyPanels(engine::SceneObject& menuCanvas);

}  // namespace content
