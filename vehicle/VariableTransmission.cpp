/*
 * Slides a belt ratio toward a goal each step, the goal being a fixed manual step or the ratio
 * that suits the throttle. Reverse uses its own fixed ratio while the belt keeps moving
 * underneath.
 */
#include "vehicle/VariableTransmission.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace vehicle {

float VariableTransmission::Ratio() const { return reverse_ ? -reverseRatio * finalDrive : ratio_ * finalDrive; }

void VariableTransmission::SelectReverse(bool reverse) { reverse_ = reverse; }

// From reverse, the first call only returns to the lowest step; ShiftDown mirrors this by entering
// reverse from that step.
void VariableTransmission::ShiftUp() {
    if (reverse_) {
        reverse_ = false;
        manualStep_ = 0;
        return;
    }
    if (!manualSteps.empty()) manualStep_ = std::min(manualStep_ + 1, static_cast<int>(manualSteps.size()) - 1);
}

void VariableTransmission::ShiftDown() {
    if (manualStep_ > 0)
        --manualStep_;
    else
        reverse_ = true;
}

std::string VariableTransmission::GearText() const {
    if (reverse_) return "R";
    if (automatic || manualSteps.empty()) return "D";
    return std::to_string(manualStep_ + 1);
}

void VariableTransmission::Simulate(const TransmissionInput& input, float dt) {
    float goal = ratio_;
    if (!automatic && !manualSteps.empty()) {
        manualStep_ = std::clamp(manualStep_, 0, static_cast<int>(manualSteps.size()) - 1);
        goal = manualSteps[static_cast<size_t>(manualStep_)];
    } else {
        // The ratio that puts the engine at the speed the throttle asks for.
        const float wantedRpm = input.idleRpm + (targetRpm - input.idleRpm) * engine::Mathf::Clamp01(input.throttle);
        const float wheelSide = std::fabs(input.wheelRpm) * finalDrive;
        // At full throttle and 600 wheel rpm the goal is 4500 / (600 × 3.6) = 2.08. Near
        // standstill the division would blow up, so the pulling-away ratio is used.
        goal = wheelSide > 1.0f ? wantedRpm / wheelSide : maxRatio;
    }
    // std::clamp needs its bounds in order, so swapped limits are sorted here.
    goal = std::clamp(goal, std::min(minRatio, maxRatio), std::max(minRatio, maxRatio));
    ratio_ = engine::Mathf::MoveTowards(ratio_, goal, ratioSpeed * dt);
}

}  // namespace vehicle
