#pragma once
// The menu scene (build index 1): the event system, the platform holder, a screen canvas with
// the menu root (UIMenuManager), the start window, the main menu with a button per mode and,
// per mode, a button per level the stage offers (ModeSelectedManager; a level button commits
// the choice and opens the garage), the gold display (ResourceWnd), the economy panels
// (stamina, chest, automatic chest) and the settings button; then the garage (the kit's
// garage with the wallet's purchases) with every vehicle the game ships and its tracks, its
// confirmation panel and loading bar, and a display model per vehicle under a camera.
// The menu hides the garage and both windows whenever it opens, then shows the start window
// on the first visit of the process and the main menu (with the loop banner) afterwards.

namespace content {

/// Installs the gold wallet as the currency store's rules (every PlayerData call of the game
/// goes to it). Call at start-up, after every process-state reset, before any scene.
void RegisterMenuContent();
/// Builds the menu scene's objects from the data files.
void BuildMenuScene();

}  // namespace content
