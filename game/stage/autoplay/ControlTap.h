#pragma once
// What the bot sees and touches: a HUD dialog on screen by its title, and a tap on a control
// the way a player's finger does it, a press and release at the centre of its rectangle
// through the scene's event dispatcher, so the control's own wiring runs (and a hidden or
// covered control is not reached).

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace ZEM {
class HUDWnd;
}  // namespace ZEM

namespace autoplay {

/// The HUD dialog on screen whose title is `title`, nullptr when none shows.
ZEM::HUDWnd* ShownDialog(std::string_view title);

/// Taps `target`; false, with the reason in `why`, when it is not active, has no rectangle,
/// the scene has no event dispatcher, or something else lies on top of it.
bool TapObject(const engine::SceneObject& target, std::string& why);
/// Taps the object `control` is on.
inline bool TapControl(const engine::Component& control, std::string& why) { return TapObject(control.Owner(), why); }
/// The same for the object at `path` below `root` ("ResultPanel/Exit").
bool TapPath(const engine::SceneObject& root, const std::string& path, std::string& why);

}  // namespace autoplay
