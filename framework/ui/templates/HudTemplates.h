#pragma once
// Builders of the HUD dialog's templates; RegisterUiKitTemplates registers them.

#include "engine/core/SceneObject.h"

namespace ZEM {

/// "UI/Wnd/HUDParent": the container of every HUD window, a screen-covering canvas of its own
/// above the stage and settings windows and below toasts.
void BuildHUDParent(engine::SceneObject& root);
/// "UI/Wnd/HUDWnd": a panel (the window's own rectangle, so its scale shrinks or grows the
/// panel about the screen centre) over a dimmer large enough to cover the screen at any of the
/// three scales; title, content, the close, middle, confirm and cancel buttons and the video
/// badge on the confirm button.
void BuildHUDWnd(engine::SceneObject& root);

}  // namespace ZEM
