/*
 * Holds the selected gear and a countdown that cuts the drive after each shift. Simulate runs the
 * countdown first, then lets the automatic pick a neighbouring gear from the driven wheels' speed;
 * manual calls go through the same ShiftTo.
 */
#include "vehicle/Gearbox.h"

#include <algorithm>
#include <cmath>

namespace vehicle {

// Includes the final drive: first gear is 3.4 × 3.6 = 12.24. Neutral and gears past the last give
// 0.
float Gearbox::RatioOf(int gear) const {
    if (gear < 0) return -reverseRatio * finalDrive;
    if (gear == 0 || gear > GearCount()) return 0.0f;
    return gears[static_cast<size_t>(gear - 1)] * finalDrive;
}

float Gearbox::Ratio() const { return Shifting() ? 0.0f : RatioOf(gear_); }

float Gearbox::EngagedRatio() const { return RatioOf(gear_); }

void Gearbox::SetGear(int gear) {
    gear_ = std::clamp(gear, -1, GearCount());
    shiftLeft_ = 0.0f;
}

void Gearbox::ShiftTo(int gear) {
    // The gear changes at once and only the drive waits, so EngagedRatio already reports the new
    // gear during the shift.
    gear_ = std::clamp(gear, -1, GearCount());
    shiftLeft_ = shiftTime;
}

void Gearbox::SelectReverse(bool reverse) {
    if (reverse && gear_ >= 0) ShiftTo(-1);
    if (!reverse && gear_ < 0) ShiftTo(1);
}

void Gearbox::ShiftUp() {
    if (gear_ < GearCount()) ShiftTo(gear_ + 1);
}

void Gearbox::ShiftDown() {
    if (gear_ > -1) ShiftTo(gear_ - 1);
}

std::string Gearbox::GearText() const {
    if (gear_ < 0) return "R";
    if (gear_ == 0) return "N";
    return std::to_string(gear_);
}

void Gearbox::Simulate(const TransmissionInput& input, float dt) {
    shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
    if (!automatic || Shifting()) return;
    if (gear_ == 0) {
        if (input.throttle > 0.0f) ShiftTo(1);
        return;
    }
    if (gear_ < 0) return;
    // The engine speed each gear would give at the driven wheels' speed.
    const float wheelRpm = std::fabs(input.wheelRpm);
    const float rpm = wheelRpm * RatioOf(gear_);
    // Wheels spinning freely in the air must not run the box up. Leaving first at 5800 rpm lands
    // second near 3750, well above the downshift point, so the box does not hunt.
    if (rpm > upshiftRpm && gear_ < GearCount() && input.grounded) {
        ShiftTo(gear_ + 1);
    } else if (gear_ > 1 && rpm < downshiftRpm) {
        // Only when the lower gear would not send the engine straight back up.
        if (wheelRpm * RatioOf(gear_ - 1) < upshiftRpm * 0.9f) ShiftTo(gear_ - 1);
    }
}

}  // namespace vehicle
