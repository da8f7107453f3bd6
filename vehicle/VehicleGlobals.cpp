/*
 * Keeps the shared up direction and hands it out as a unit vector whatever was stored in it.
 */
#include "vehicle/VehicleGlobals.h"

#include <cmath>

#include "engine/base/ProcessState.h"

namespace vehicle {

VehicleGlobals::State VehicleGlobals::state;

namespace {
const engine::ClassStateReset kReset{"VehicleGlobals", VehicleGlobals::state};
}

engine::Vector3 VehicleGlobals::Up() {
    const engine::Vector3 up = worldUp;
    // Tested before normalising, because a NaN or infinite component would spread to the others.
    if (!std::isfinite(up.x) || !std::isfinite(up.y) || !std::isfinite(up.z)) return engine::Vector3::Up;
    const engine::Vector3 n = up.Normalized();
    return n == engine::Vector3::Zero ? engine::Vector3::Up : n;
}

}  // namespace vehicle
