#pragma once
// The pieces of the stage's driving canvas, each built under the canvas and wired to its
// component: the driving panel (VehicleMenu's toggles, gauges and labels, and the spawn-bot
// control), the on-screen controls, the HUD's reset button, the stunt pop-up and the minimaps.
// Laid out for 1280×720 (the canvas scales with the screen).

#include "engine/core/SceneObject.h"

class CustomHUD;
class CustomUI;
class MiniMap;
class VehicleMenu;
namespace vehicle {
class OnScreenInput;
}

namespace content::driving {

/// The panel in the top-left corner and the stunt and score texts at the top: fills
/// `menu`'s UI references. The spawn-bot control goes on the right edge.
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
