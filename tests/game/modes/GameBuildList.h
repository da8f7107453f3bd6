#pragma once
// The game's content and build list as the game registers them. For the suites and the
// benchmark of Modes 10 and 11.

#include <vector>

#include "content/GameContent.h"
#include "engine/core/Engine.h"

namespace modes_test {

/// Registers the game's content and the modes' (once per engine, before the first scene).
inline std::vector<engine::SceneEntry> GameBuildList() {
    content::RegisterGameContent();
    return content::BuildList();
}

}  // namespace modes_test
