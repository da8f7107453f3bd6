/*
 * Derives the engine loop's pitch and level each frame from the body's throttle and the engine
 * speed, or from road speed when there is no engine.
 */
#include "vehicle/sound/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleEngine.h"

namespace vehicle {

using engine::Mathf;

void EngineSound::OnUpdate() {
    const VehicleBody* body = GetComponent<VehicleBody>();
    if (!body) return;
    // At the default rate of 5 the heard throttle takes 0.2 s from closed to full.
    throttle_ = Mathf::MoveTowards(throttle_, body->Accel(), throttleResponse * engine::Time::DeltaTime());
    float revs = 0.0f;  // 0 at idle .. 1 at the redline
    if (const VehicleEngine* motor = body->GetEngine())
        revs = Mathf::InverseLerp(motor->idleRpm, motor->redlineRpm, motor->Rpm());
    else
        revs = Mathf::Clamp01(std::fabs(body->ForwardSpeed()) / std::max(body->topSpeed, 1.0f));
    pitch_ = Mathf::Lerp(idlePitch, redlinePitch, revs);
    // The weights add up to 1, so full level needs both: coasting at the redline gives 0.3 + 0.45
    // * 0.3 = 0.435.
    Drive(Mathf::Lerp(idleVolume, fullVolume, 0.7f * throttle_ + 0.3f * revs), pitch_);
}

}  // namespace vehicle
