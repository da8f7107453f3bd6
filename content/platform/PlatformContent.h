#pragma once
// The platform layer's content: the privacy window template, the start scene (build index
// 0: the ad manager and the launch page), and the Android adapters' rows in the ad manager's
// table, which must be in place before the start scene's ad manager initialises.

#include "engine/core/SceneObject.h"

namespace content {

/// Registers "UI/Wnd/PrivacyWnd" and the Android adapters. Idempotent; call at start-up,
/// with the UI kit's content (the toast and prompt templates the launch page uses).
void RegisterPlatformContent();
/// Builds the start scene's objects: the ad manager first, then the launch page's canvas.
void BuildStartScene();
/// "UI/Wnd/PrivacyWnd": its own canvas, the window (PrivacyWnd) with the consent panel.
void BuildPrivacyWnd(engine::SceneObject& root);

}  // namespace content
