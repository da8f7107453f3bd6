/*
 * Makes the root a screen canvas at order 800, between settings (500) and toasts (1000).
 */
#include "framework/ui/templates/HudTemplates.h"
#include "framework/ui/templates/UiBuild.h"
#include "engine/ui/Canvas.h"

namespace ZEM {

using namespace engine;
using namespace ui_build;

void BuildHUDParent(SceneObject& root) {
    ScreenCanvas(root, 800);
}

}  // namespace ZEM
