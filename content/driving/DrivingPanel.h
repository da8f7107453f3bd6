#pragma once
// The pieces of the stage's driving canvas, each built under the canvas and wired to its
// component: the driving panel (VehicleMenu's toggles, gauges and labels, and the spawn-bot
// control), the on-screen controls, the HUD's reset button, the stunt pop-up and the minimaps.
// Laid out on the stage UI's grid so that nothing overlaps at 1280×720 nor at 720×1280 (the
// canvas scales with the screen; corners hold the cards and controls).

#include "engine/core/SceneObject.h"

class CustomHUD;
class CustomUI;
class MiniMap;
class VehicleMenu;
namespace vehicle {
class OnScreenInput;
}

namespace content::driving {

/// The driving card on the steering pads (speed and gear, steering preset and stunt score,
/// rpm and boost gauges, the four switches) with the stunt text above it: fills `menu`'s UI
/// references. The spawn-bot control goes in the right column beside the reset button.
void BuildDrivingPanel(engine::SceneObject& canvas, VehicleMenu& menu);
/// Steering pads bottom left; throttle, brake, hand-brake and boost bottom right (desktop
/// keys: W / Up, S / Down, Space, left Shift); all writing into `input`.
void BuildOnScreenControls(engine::SceneObject& canvas, vehicle::OnScreenInput& input);
/// The "back on the course" button on the right edge, bound to `hud`.
void BuildResetButton(engine::SceneObject& canvas, CustomHUD& hud);
/// The stunt pop-up (a StuntWnd with one StuntData entry and its children "StuntNameText" and
/// "StuntTimeText") on an object of its own, with `ui` pointing at it.
void BuildStuntPopup(engine::SceneObject& canvas, CustomUI& ui);
/// Dresses `mapObject` (a placed rectangle) as a minimap for `map`: its background (the disc,
/// or a plain square), the AI marker and the player marker on top; `scale` UI units per metre.
void BuildMiniMap(engine::SceneObject& mapObject, MiniMap& map, bool disc, float scale);

}  // namespace content::driving
