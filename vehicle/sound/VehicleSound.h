#pragma once
// A vehicle's whole sound in one call: the engine note, the tyre screech, the boost rush,
// impacts and the water splash, each a component on the vehicle root playing on its own
// spatial source (VehicleAudio.h), with the clips of VehicleSoundClips.h.
//
// Call it on a vehicle root after VehicleBuilder (a live vehicle, or a template root: the
// sources are then made by each clone as it is created).

#include "engine/core/SceneObject.h"

namespace vehicle {

/// Adds the sound components to `vehicleRoot` with their clips; false (with a warning per
/// clip) when a clip could not be loaded, the rest still sounds. A root that already has
/// them is left as it is.
bool AddVehicleSound(engine::SceneObject& vehicleRoot);

}  // namespace vehicle
