#pragma once
// The base of a vehicle's transmissions: the ratio between the engine and the driven wheels,
// chosen by itself (`automatic`) or by the driver. Kinds: Gearbox (gears shifted up and
// down) and VariableTransmission (a continuously variable ratio). VehicleBody finds the one
// on its root or below it and runs it each fixed step.

#include <string>

#include "engine/core/Component.h"

namespace vehicle {

/// What a transmission sees each step.
struct TransmissionInput {
    float engineRpm = 0;     ///< engine speed, rpm
    float wheelRpm = 0;      ///< mean spin of the driven wheels, rpm (negative rolling backwards)
    float forwardSpeed = 0;  ///< m/s along the vehicle
    float throttle = 0;      ///< 0..1
    float idleRpm = 900;
    float redlineRpm = 6500;
    bool grounded = true;  ///< some driven wheel is on the ground
};

class Transmission : public engine::Component {
public:
    /// Chooses the ratio by itself; when false, the driver shifts (ShiftUp, ShiftDown).
    bool automatic = true;
    float efficiency = 0.9f;  ///< share of the torque that reaches the wheels

    /// Engine turns per wheel turn now, > 0 driving forward, < 0 in reverse, 0 in neutral or
    /// while a shift cuts the drive.
    virtual float Ratio() const = 0;
    /// The ratio the engine is held to, ignoring a shift in progress (for the engine speed).
    virtual float EngagedRatio() const { return Ratio(); }
    virtual bool InReverse() const = 0;
    /// Puts the transmission in reverse or back in its first forward ratio.
    virtual void SelectReverse(bool reverse) = 0;
    virtual void ShiftUp() = 0;
    virtual void ShiftDown() = 0;
    /// Gear as shown to the driver: "R", "N", "1" ... for a gearbox; "R", "D" (automatic)
    /// or the manual step "1" ... for a variable transmission.
    virtual std::string GearText() const = 0;
    /// One step, called by VehicleBody.
    virtual void Simulate(const TransmissionInput& input, float dt) = 0;

protected:
    Transmission() = default;
    Transmission(const Transmission&) = default;
};

}  // namespace vehicle
