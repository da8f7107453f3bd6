#pragma once
// The motor of a vehicle: torque from a torque curve of the engine speed, times the throttle,
// cut above the redline, with engine braking when the throttle is off, and a boost reserve
// that pushes the vehicle forward while it is burnt. VehicleBody runs it each fixed step;
// stunts fill the boost reserve (AddBoost).

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace vehicle {

/// One point of a torque curve.
struct TorquePoint {
    float rpm = 0;     ///< engine speed, revolutions per minute
    float torque = 0;  ///< N·m at full throttle

    template <class V>
    void Fields(V& v) {
        v("rpm", rpm);
        v("torque", torque);
    }
};

class VehicleEngine final : public engine::Component {
public:
    // ---- build ----
    /// Full-throttle torque by engine speed, rpm ascending; linear in between, flat beyond
    /// the ends. Empty: no torque.
    std::vector<TorquePoint> torqueCurve{{1000, 180}, {4000, 240}, {6500, 190}};
    float idleRpm = 900.0f;
    float redlineRpm = 6500.0f;         ///< no torque above it
    float engineBrakeTorque = 30.0f;    ///< N·m against the wheels with the throttle off
    float maxBoost = 3.0f;              ///< boost reserve when full (seconds of burning)
    float boostAcceleration = 6.0f;     ///< m/s² forward push while boosting
    float boostTopSpeedFactor = 1.25f;  ///< the top speed is raised by this while boosting

    // ---- state ----
    float boost = 0.0f;  ///< boost reserve now, 0..maxBoost
    /// Where the engine sound's pitch is heading: engine speed over the redline, 0..1 (idle
    /// is idleRpm / redlineRpm). Also what an rpm gauge shows.
    float targetPitch = 0.0f;

    float Rpm() const { return rpm_; }
    /// Torque at the crank in the last step, N·m (negative when engine braking).
    float Torque() const { return torque_; }
    bool Boosting() const { return boosting_; }
    /// Full-throttle torque at `rpm` from the curve.
    float CurveTorque(float rpm) const;
    /// Adds to the boost reserve (clamped to maxBoost); negative amounts are ignored.
    void AddBoost(float amount);

    /// One step, called by VehicleBody: the engine turns at `drivenRpm` (the driven wheels'
    /// speed through the gears; idle at least) and gives the crank torque. Boost burns while
    /// `boostHeld` and the reserve lasts.
    float Simulate(float throttle, float drivenRpm, bool boostHeld, float dt);

private:
    float rpm_ = 0;
    float torque_ = 0;
    bool boosting_ = false;
};

}  // namespace vehicle
