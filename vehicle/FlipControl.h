#pragma once
// Control of a vehicle's rotation off the ground, and righting a vehicle that lies on its
// roof or side.
//
// - `flipPower`: while not every wheel is on the ground, the body's pitch, yaw and roll
//   inputs turn the vehicle with these angular accelerations (rad/s² at full input) about
//   its own x (pitch), y (yaw) and z (roll) axes. Zero gives no air control.
// - `rotationCorrection`: per axis, the angular acceleration (rad/s² per radian of tilt)
//   that turns an airborne vehicle back toward upright.
// - `stopFlip`: while airborne with no rotation input, the vehicle's spin dies out at once
//   instead of carrying on, so it lands as it was held.
// - Righting (`autoRight`): a vehicle rolled over for `rightDelay` seconds is lifted by
//   `rightLift` and turned upright about its forward direction over `rightDuration`
//   seconds, keeping its heading, then dropped on its wheels.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace vehicle {

class VehicleBody;

class FlipControl final : public engine::Component {
public:
    engine::Vector3 flipPower;           ///< rad/s² about own x, y, z at full input
    engine::Vector3 rotationCorrection;  ///< rad/s² per radian of tilt, own x, y, z
    bool stopFlip = false;
    bool autoRight = true;
    float rightDelay = 1.0f;     ///< seconds rolled over before righting starts
    float rightDuration = 0.6f;  ///< seconds the righting takes
    float rightLift = 1.0f;      ///< metres lifted while righting

    /// Righting is under way.
    bool Righting() const { return righting_; }
    /// Seconds the vehicle has been rolled over.
    float RolledOverTime() const { return rolledTime_; }

    void OnFixedUpdate() override;

private:
    void AirControl(VehicleBody& body, bool airborne);
    void StepRighting(VehicleBody& body, float dt);

    float rolledTime_ = 0;
    bool righting_ = false;
    float rightElapsed_ = 0;
    engine::Vector3 rightFrom_;
    engine::Quaternion rightFromRotation_;
    engine::Quaternion rightToRotation_;
};

}  // namespace vehicle
