#pragma once
// The canvas builders content code uses: the UI kit's (framework/ui/templates/UiBuild.h) under
// content's own name, joined by the game's additions in this folder (OrientedPlace.h).

#include "framework/ui/templates/UiBuild.h"

namespace content::ui_build {
using namespace ZEM::ui_build;
}  // namespace content::ui_build
