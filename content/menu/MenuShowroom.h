#pragma once
// The 3D view behind the menu: a showroom floor fading into a dusk sky, a turntable with a
// glowing rim that slowly turns the garage's display models, the sun and the camera looking
// at the stand. The start window and the main menu show it through their veils; the garage
// sits on it.

#include <vector>

#include "engine/core/SceneObject.h"
#include "racingkit/menu/GarageItems.h"

namespace content {

/// Builds the showroom in the active scene and a display model per garage vehicle on the
/// turntable (its `display` and `paint` set); vehicles without a model keep neither.
void BuildShowroom(std::vector<racingkit::GarageVehicle>& vehicles);

}  // namespace content
