#pragma once
// The vehicle: the component on a vehicle's root object (with its Rigidbody) that takes the
// driver's inputs and turns them into wheel torques, brakes and steering, through its engine,
// transmission and wheels. Every input setter clamps to its range (a non-finite value counts
// as 0); inputs hold until set again. Read-outs describe the state after the last physics
// step.
//
// Each fixed step (OnFixedUpdate) it: reads the inputs (held cars get full brakes and no
// throttle), decides whether the brake pedal reverses (`brakeIsReverse`), runs the engine and
// the transmission, and gives each Wheel its drive torque, brake torque and steering angle;
// the raycast wheels then act inside the physics step. After the frame's updates
// (OnLateUpdate) it places the wheels' visual objects (spin, steer, suspension).
//
// Parts it works with, found on the root or below it when it is enabled: Wheel components
// (children), a VehicleEngine, a Transmission (Gearbox or VariableTransmission). Without an
// engine it drives with a flat torque; without a transmission with a fixed ratio.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/VehicleConstraint.h"
#include "vehicle/SteeringMode.h"

namespace vehicle {

class Transmission;
class VehicleEngine;
class Wheel;

class VehicleBody final : public engine::Component {
public:
    VehicleBody() = default;
    VehicleBody(const VehicleBody& other);
    ~VehicleBody() override;

    // ---- driver inputs ----
    void SetAccel(float accel);    ///< throttle, 0..1
    void SetBrake(float brake);    ///< brake pedal, 0..1 (reverses when `brakeIsReverse` says so)
    void SetSteer(float steer);    ///< -1 (full left) .. 1 (full right)
    void SetEbrake(float ebrake);  ///< hand-brake, 0..1; locks the hand-brake wheels (the rear)
    void SetBoost(bool boost);     ///< burn the engine's boost while held
    /// Rotation inputs for flipping in the air (FlipControl), -1..1 each.
    void SetRoll(float roll);
    void SetPitch(float pitch);
    void SetYaw(float yaw);

    float Accel() const { return accel_; }
    float Brake() const { return brake_; }
    float Steer() const { return steer_; }
    float Ebrake() const { return ebrake_; }
    bool Boost() const { return boost_; }
    float Roll() const { return roll_; }
    float Pitch() const { return pitch_; }
    float Yaw() const { return yaw_; }

    /// When set, the brake pedal drives backwards once the vehicle has (nearly) stopped, and
    /// the throttle brakes while it rolls backwards.
    bool brakeIsReverse = false;
    /// A held vehicle (race countdown) ignores its inputs: brakes and hand-brake on, no throttle.
    bool inputLocked = false;
    void Hold(bool held) { inputLocked = held; }
    bool IsHeld() const { return inputLocked; }

    // ---- handling (designer data; VehicleBuilder fills it from the tuning) ----
    SteeringMode steeringMode = SteeringMode::Normal;
    float maxSteerAngle = 35.0f;        ///< degrees of the steered wheels at rest
    float highSpeedSteerAngle = 12.0f;  ///< degrees at `topSpeed`; in between it blends
    float topSpeed = 50.0f;             ///< m/s forward; the drive fades out toward it
    float reverseTopSpeed = 12.0f;      ///< m/s backward
    float brakeTorque = 3000.0f;        ///< mean N·m per wheel at full brake
    float frontBrakeBias = 0.6f;        ///< share of braking on the front half of the wheels, 0..1
    float handbrakeTorque = 5000.0f;    ///< N·m per hand-brake wheel at full hand-brake
    float flatTorque = 300.0f;          ///< N·m at the axles when there is no engine
    float fixedRatio = 10.0f;           ///< wheel/engine ratio when there is no transmission
    float dragCoefficient = 0.4f;       ///< air drag, N per (m/s)²
    float downforce = 0.5f;             ///< N per (m/s)² pressing the vehicle down at speed
    float reverseSwitchSpeed = 1.0f;    ///< m/s below which the brake pedal may reverse
    /// Traction control and anti-lock brakes: each wheel's drive torque and pedal brake
    /// torque are held to this share of what its tyre can pass to the ground at its grip
    /// under its present load, so the wheels neither spin up nor lock (the hand-brake still
    /// locks); 0 turns both off.
    float tractionControl = 0.95f;
    /// Speed-sensitive steering: at speed, full steering turns the wheels no further than
    /// what asks for this lateral acceleration (in g) on the wheelbase; 0 turns it off.
    float steeringLimitG = 0.85f;
    /// Share of the tyres' sideways grip while skid steering, so the vehicle can turn on the
    /// spot by sliding its tyres as tracked and skid-steered vehicles do.
    float skidSideGrip = 0.2f;
    /// Where the centre of mass sits (vehicle local frame) when `overrideCenterOfMass` is
    /// set (put on the Rigidbody when the wheels are built); otherwise it follows from the
    /// colliders.
    engine::Vector3 centerOfMass;
    bool overrideCenterOfMass = false;

    // ---- read-outs (after the last physics step) ----
    /// Velocity in the vehicle's own frame: z is the forward speed, x to the right, y up.
    engine::Vector3 LocalVelocity() const;
    engine::Vector3 Forward() const;
    engine::Vector3 Right() const;
    engine::Vector3 Up() const;
    /// Magnitude of the velocity, m/s.
    float Speed() const;
    /// LocalVelocity().z.
    float ForwardSpeed() const;
    /// Angular velocity in the vehicle's own frame, rad/s (y: yaw rate, positive turning right).
    engine::Vector3 LocalAngularVelocity() const;
    int GroundedWheelCount() const;
    int WheelCount() const { return static_cast<int>(wheels_.size()); }
    /// The wheels in the order they were found (children, depth first).
    const std::vector<engine::Ref<Wheel>>& Wheels() const { return wheels_; }
    /// The brake pedal is driving the vehicle backwards now.
    bool Reversing() const { return reversing_; }
    /// Upside down or on its side (more than 60 degrees from the world's up), without two
    /// wheels on the ground, and nearly at rest (slower than 3 m/s, turning slower than 2 rad/s).
    bool RolledOver() const;
    engine::Rigidbody* Body() const;
    VehicleEngine* GetEngine() const;
    Transmission* GetTransmission() const;
    /// The raycast wheels behind the Wheel components; nullptr while disabled.
    engine::VehicleConstraint* Constraint() const { return constraint_.value.get(); }

    // ---- resets ----
    /// Moves the vehicle to a world pose and clears its velocities and wheel spin.
    void Teleport(engine::Vector3 position, engine::Quaternion rotation);
    /// Clears the velocities and the wheel spin where the vehicle stands.
    void ResetMotion();

    /// Finds the wheels, engine and transmission again (after parts were added or removed).
    void RefreshParts();

    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

private:
    void BuildConstraint();
    void DriveWheels(float dt);
    void ApplyAero();
    float DrivenWheelRpm(bool* grounded) const;
    float SteerAngleFor(float forwardSpeed) const;
    float TractionLimit(const Wheel& wheel) const;

    float accel_ = 0, brake_ = 0, steer_ = 0, ebrake_ = 0;
    float roll_ = 0, pitch_ = 0, yaw_ = 0;
    bool boost_ = false;
    bool reversing_ = false;

    std::vector<engine::Ref<Wheel>> wheels_;
    engine::Ref<VehicleEngine> engine_;
    engine::Ref<Transmission> transmission_;
    engine::NotCopied<std::unique_ptr<engine::VehicleConstraint>> constraint_;
};

}  // namespace vehicle
