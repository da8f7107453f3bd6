#pragma once
// The menu's windows on the menu canvas: the start window and the main menu with the mode and
// level buttons.

#include "content/stage/StageData.h"
#include "engine/core/SceneObject.h"

class ModeSelectedManager;

namespace content {

struct MenuWindows {
    engine::SceneObject* startWnd = nullptr;
    engine::SceneObject* mainMenuWnd = nullptr;
};

/// The start window (its button opens the main menu) and the main menu: a button per mode of
/// `spawns` and, per mode, a row of level buttons (as many as the stage has spawn points for
/// it); a level button chooses mode and level, commits them (Play), hides the main menu and
/// shows `garage`.
MenuWindows BuildMenuWindows(engine::SceneObject& canvas, ModeSelectedManager& modes, const ModeSpawnsFile& spawns,
                             engine::SceneObject& garage);

}  // namespace content
