/*
 * Makes the root an empty full-screen canvas with sorting order 800.
 */
#include "content/ui/HudTemplates.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"

namespace content {

using namespace engine;
using namespace ui_build;

void BuildHUDParent(SceneObject& root) {
    ScreenCanvas(root, 800);
}

}  // namespace content
