#pragma once
// The build list: the start scene (0), the menu (1) and the stage (2).

#include <vector>

#include "engine/core/Engine.h"

namespace content {

std::vector<engine::SceneEntry> SceneList();

}  // namespace content
