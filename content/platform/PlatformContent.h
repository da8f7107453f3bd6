#pragma once
// The platform layer's content: the privacy window template, the two mini-game windows, the
// start scene (build index 0: the ad manager and the launch page), the row of mini-game store
// buttons a menu places, and the registrations that must be in place before the start
// scene's ad manager initialises (the Android adapters' rows, the device-id helper).

#include "engine/core/SceneObject.h"

namespace content {

/// Registers "UI/Wnd/PrivacyWnd", "UI/Wnd/TTSliderWnd", "UI/Wnd/FeedSubWnd", the Android
/// adapters and the device-id helper. Idempotent; call at start-up, with the UI kit's content
/// (the toast and HUD templates the launch page uses).
void RegisterPlatformContent();
/// Builds the start scene's objects: the ad manager first, then the launch page's canvas.
void BuildStartScene();
/// "UI/Wnd/PrivacyWnd": its own canvas, the window (PrivacyWnd) with the consent panel.
void BuildPrivacyWnd(engine::SceneObject& root);
/// "UI/Wnd/TTSliderWnd": its own canvas, the hidden sidebar guide window (TTSliderWnd).
void BuildTTSliderWnd(engine::SceneObject& root);
/// "UI/Wnd/FeedSubWnd": its own canvas, the hidden feed-subscription window (FeedSubWnd).
void BuildFeedSubWnd(engine::SceneObject& root);
/// The store-feature buttons (sidebar, feed subscription, template messages, share, desktop
/// shortcut) in a column at the right edge of `canvas`; each shows itself only where its
/// platform and settings allow. Returns the column.
engine::SceneObject& BuildMiniGameButtons(engine::SceneObject& canvas);

}  // namespace content
