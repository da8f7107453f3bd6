#pragma once
// Everything the game ships: templates and assets registered under their resource paths,
// and the build list of scenes (index 0 start, 1 menu, 2 stage).

#include <vector>

#include "engine/core/Engine.h"

namespace content {

/// Registers every template and asset of the game with engine::Resources. Idempotent.
void RegisterGameContent();
/// The scenes in build order.
std::vector<engine::SceneEntry> BuildList();

}  // namespace content
