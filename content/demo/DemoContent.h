#pragma once
// The zombie road run ("Game") and its garage ("scene"): their assets and templates, and the
// builders of the two scenes for the build list. The scenes load each other by name.

#include <vector>

#include "engine/core/Engine.h"

namespace content {

/// Registers the demo's assets and templates with engine::Resources. Idempotent.
void RegisterDemoContent();
/// Builds the road run into the scene being loaded: the car, the first road tile, the camera
/// rig, the driving screen and the game-over screen.
void BuildRoadRunScene();
/// Builds the garage: the car on show with the painting brush and its controls.
void BuildGarageScene();
/// {"Game", BuildRoadRunScene} and {"scene", BuildGarageScene}, for the build list.
std::vector<engine::SceneEntry> DemoScenes();

}  // namespace content
