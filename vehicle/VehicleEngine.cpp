/*
 * Turns throttle and driven wheel speed into crank torque and burns the boost reserve. Simulate
 * stores speed, torque and the boost flag, which the accessors then report until the next step.
 */
#include "vehicle/VehicleEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace vehicle {

float VehicleEngine::CurveTorque(float rpm) const {
    if (torqueCurve.empty()) return 0.0f;
    if (rpm <= torqueCurve.front().rpm) return torqueCurve.front().torque;
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
        const TorquePoint& a = torqueCurve[i - 1];
        const TorquePoint& b = torqueCurve[i];
        if (rpm <= b.rpm) {
            const float span = b.rpm - a.rpm;
            // With the default curve, 2500 rpm is halfway from 1000 to 4000, so the torque is 180
            // + 60 * 0.5 = 210.
            const float t = span > 0.0f ? (rpm - a.rpm) / span : 1.0f;
            return a.torque + (b.torque - a.torque) * t;
        }
    }
    return torqueCurve.back().torque;
}

void VehicleEngine::AddBoost(float amount) {
    // Written as a negated test so that NaN is turned away too.
    if (!(amount > 0.0f)) return;
    boost = std::min(boost + amount, maxBoost);
}

float VehicleEngine::Simulate(float throttle, float drivenRpm, bool boostHeld, float dt) {
    rpm_ = std::max(idleRpm, std::fabs(drivenRpm));
    if (throttle > 0.0f) {
        // A soft cut over the last 2 % below the redline keeps the engine from bouncing on it.
        const float cut = engine::Mathf::Clamp01((redlineRpm - rpm_) / (redlineRpm * 0.02f));
        torque_ = CurveTorque(rpm_) * throttle * cut;
    } else {
        torque_ = rpm_ > idleRpm * 1.05f ? -engineBrakeTorque : 0.0f;
    }
    // Decided before burning, so the step that empties the reserve still counts as boosting.
    boosting_ = boostHeld && boost > 0.0f && maxBoost > 0.0f;
    if (boosting_) boost = std::max(0.0f, boost - dt);
    targetPitch = redlineRpm > 0.0f ? engine::Mathf::Clamp01(rpm_ / redlineRpm) : 0.0f;
    return torque_;
}

}  // namespace vehicle
