/*
 * Sets its object's active state at start by comparing two modes.
 */
#include "game/stage/ModeUI.h"

#include "engine/core/SceneObject.h"
#include "game/stage/RaceManager.h"

void ModeUI::OnStart() { Owner().SetActive(showMode == RaceManager::CurrentMode); }
