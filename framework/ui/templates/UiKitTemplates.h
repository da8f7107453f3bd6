#pragma once
// The UI kit's own templates, one builder per resource path, and their registration. Content
// registers the kit's templates first and may then register its own under the same paths. Windows fit a 1280×720 landscape and a 720×1280 portrait screen: panels stay within
// 600 units and their canvases scale with the screen (reference 1280×720, half width and half
// height match, which gives a canvas at least 720 units wide either way).

#include "engine/core/SceneObject.h"

namespace ZEM {

/// "UI/Wnd/PromptWnd": a full-screen dimmer and a panel with title, content, and the
/// confirm, cancel and close buttons; placed under the scene's "PromptParent" canvas object.
void BuildPromptWnd(engine::SceneObject& root);
/// "Utilities/Toast": its own canvas on top of everything, a background and a label.
void BuildToast(engine::SceneObject& root);
/// "Audio/AudioMgr": the manager with its music and effect mixers.
void BuildAudioMgr(engine::SceneObject& root);
/// "UI/Wnd/SettingsWnd": its own canvas, a panel with the close button and the two toggles.
void BuildSettingsWnd(engine::SceneObject& root);

/// Registers the templates above, the HUD window templates ("UI/Wnd/HUDWnd", "UI/Wnd/HUDParent",
/// HudTemplates.h) and the mixers "Audio/Mixers/BGM" and "Audio/Mixers/FX".
/// Clips ("ButtonClick") are files under content/audio, found by path. Idempotent.
void RegisterUiKitTemplates();

}  // namespace ZEM
