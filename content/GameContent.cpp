#include "content/GameContent.h"

#include "content/scenes/Scenes.h"

namespace content {

void RegisterGameContent() {}

std::vector<engine::SceneEntry> BuildList() { return SceneList(); }

}  // namespace content
