#pragma once
// One wheel of a vehicle: a component on a child object of the vehicle root, placed at the
// top of its suspension travel. Its fields are the wheel's build (designer data, read when
// the VehicleBody is enabled or refreshed with RefreshParts); its read-outs describe the
// last physics step.
//
// The wheel's visual: a child object named "Visual" (made by VehicleBuilder) that the body
// moves down the travel, turns by the steering angle and spins with the wheel after every
// frame's updates, so a renderer can draw a wheel mesh on it.

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WheelTypes.h"

namespace vehicle {

class VehicleBody;

class Wheel final : public engine::Component {
public:
    // ---- build ----
    float radius = 0.35f;  ///< metres
    float mass = 20.0f;    ///< kg, sets the spin inertia
    engine::WheelSuspension suspension;
    engine::WheelFrictionCurve forwardFriction;
    engine::WheelFrictionCurve sidewaysFriction{0.25f, 1.0f, 0.9f, 0.55f, 1.0f};
    float rollInfluence = 0.6f;  ///< see engine::WheelSettings::rollInfluence
    bool steer = false;          ///< turns with the steering (front wheels)
    bool drive = false;          ///< takes engine torque
    bool handbrake = false;      ///< locked by the hand-brake (rear wheels)
    /// Axle number: the body joins the left and right wheel of one axle with an anti-roll
    /// bar of `antiRoll` N per metre (0: no bar).
    int axle = 0;
    float antiRoll = 0.0f;

    // ---- read-outs ----
    bool Grounded() const;
    /// The wheel's last step (a default state while the vehicle is disabled).
    const engine::WheelState& State() const;
    /// Spin angle, degrees in [0, 360).
    float SpinAngle() const;
    /// Current steering angle, degrees (positive to the right).
    float SteerAngle() const { return steerAngle_.value; }
    /// Spin speed in revolutions per minute (positive rolling forward).
    float Rpm() const;
    /// The visual child ("Visual"), nullptr when there is none.
    engine::SceneObject* Visual() const;

    /// The settings the raycast wheels get, with `position` in the vehicle's local frame.
    engine::WheelSettings ToSettings(engine::Vector3 positionInVehicle) const;

private:
    friend class VehicleBody;
    engine::NotCopied<int> index_;              ///< wheel index in the body's constraint, set while enabled
    engine::NotCopied<engine::Vector3> mount_;  ///< position in the vehicle's frame
    engine::NotCopied<float> steerAngle_;
    engine::NotCopied<VehicleBody*> body_;
};

}  // namespace vehicle
