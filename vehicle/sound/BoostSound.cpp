/*
 * Sets the level and pitch of the boost loop each frame from the body's speed and its engine's
 * boost flag.
 */
#include "vehicle/sound/BoostSound.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleEngine.h"

namespace vehicle {

using engine::Mathf;

void BoostSound::OnUpdate() {
    const VehicleBody* body = GetComponent<VehicleBody>();
    if (!body) return;
    const VehicleEngine* motor = body->GetEngine();
    // Reversing counts like driving forward, and the floor of 1 prevents a division by zero.
    const float speed = Mathf::Clamp01(std::fabs(body->ForwardSpeed()) / std::max(body->topSpeed, 1.0f));
    Drive(motor && motor->Boosting() ? volume : 0.0f, Mathf::Lerp(lowPitch, highPitch, speed));
}

}  // namespace vehicle
