/*
 * Reduces the grounded wheels to their worst sideways slip and worst hand-braked slip, turns these
 * into one intensity, and lets the base class's Drive glide the loop toward it.
 */
#include "vehicle/sound/TyreScreechSound.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/Wheel.h"

namespace vehicle {

using engine::Mathf;

void TyreScreechSound::OnUpdate() {
    const VehicleBody* body = GetComponent<VehicleBody>();
    if (!body) return;
    float sideways = 0.0f;
    float locked = 0.0f;
    for (const engine::Ref<Wheel>& ref : body->Wheels()) {
        const Wheel* wheel = ref.Get();
        if (!wheel || !wheel->Grounded()) continue;
        const engine::WheelState& s = wheel->State();
        sideways = std::max(sideways, std::fabs(s.sidewaysSlip));
        if (wheel->handbrake) locked = std::max(locked, std::fabs(s.forwardSlip) * body->Ebrake());
    }
    // The stronger cause wins; the two do not add up.
    const float slide = std::max(Mathf::InverseLerp(slipStart, slipFull, sideways),
                                 Mathf::InverseLerp(lockedStart, lockedFull, locked));
    // With the defaults, sideways slip 0.285 gives 0.5 and 3.25 m/s gives 0.5, so intensity is
    // 0.25 and the level asked for 0.175.
    intensity_ = slide * Mathf::InverseLerp(quietBelow, fullAbove, body->Speed());
    Drive(intensity_ * maxVolume, Mathf::Lerp(0.9f, 1.15f, intensity_));
}

}  // namespace vehicle
