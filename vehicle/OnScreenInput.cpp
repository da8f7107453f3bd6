/*
 * Stores the on-screen control values, limiting each analogue one to its range as it is set.
 */
#include "vehicle/OnScreenInput.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace vehicle {

namespace {
// Filtering before the clamp makes an infinite value read as released rather than as full pedal.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }
}  // namespace

void OnScreenInput::SetAccel(float v) { accel = engine::Mathf::Clamp01(Finite(v)); }
void OnScreenInput::SetBrake(float v) { brake = engine::Mathf::Clamp01(Finite(v)); }
void OnScreenInput::SetSteer(float v) { steer = engine::Mathf::Clamp(Finite(v), -1.0f, 1.0f); }
void OnScreenInput::SetEbrake(float v) { ebrake = engine::Mathf::Clamp01(Finite(v)); }

void OnScreenInput::ReleaseAll() {
    accel = brake = steer = ebrake = 0.0f;
    boost = false;
}

}  // namespace vehicle
