#pragma once
// What every scene of the game starts with, shared by the menu and the stage: the event
// system (the canvas UI's dispatcher, fed by the standard input module) and the sun.

#include "engine/math/Vector3.h"

namespace content {

/// "EventSystem": the event dispatcher and the standard input module.
void BuildEventSystem();
/// "Sun": the directional light, turned by `eulerDegrees`.
void BuildSun(engine::Vector3 eulerDegrees);

}  // namespace content
