#pragma once
// Records of the raycast wheels (VehicleConstraint): how a wheel is built, what its owner
// asks of it each step, and what it reports back. Plain values, no Bullet types.
//
// Frames: positions are in the vehicle object's local frame (its transform, not the centre
// of mass); directions in world space unless a field says otherwise. Units: metres,
// kilograms, seconds, newtons, newton-metres, radians per second; angles in degrees.

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

/// Tyre grip as a function of slip. Slip is the length of the contact patch's slip velocity
/// (wheel surface against ground) divided by the rolling speed, so 0 is pure rolling and 1 a
/// locked wheel sliding along. The grip (a friction coefficient, force per newton of load)
/// rises in a straight line from 0 to `extremumValue` at `extremumSlip`, falls in a straight
/// line to `asymptoteValue` at `asymptoteSlip`, and stays there; all of it times `stiffness`.
/// An asymptote below the extremum is what lets a sliding tyre keep sliding (a drift).
struct WheelFrictionCurve {
    float extremumSlip = 0.2f;    ///< slip of the peak grip, > 0
    float extremumValue = 1.0f;   ///< peak grip, >= 0
    float asymptoteSlip = 0.8f;   ///< slip from which the grip stays at the asymptote, > extremumSlip
    float asymptoteValue = 0.6f;  ///< grip of a sliding tyre, >= 0
    float stiffness = 1.0f;       ///< scale of the whole curve (surface and tyre quality), >= 0

    /// Grip at `slip` (its sign is ignored).
    float Evaluate(float slip) const;
};

/// The spring and damper between the body and one wheel.
struct WheelSuspension {
    float travel = 0.3f;   ///< metres the wheel can move, > 0
    float spring = 35000;  ///< N per metre of compression, > 0
    float damper = 4500;   ///< N per m/s of compression speed, >= 0
};

/// How one wheel is built. The suspension hangs from `position` along the body's down axis:
/// fully compressed the wheel centre is at `position`, fully extended `travel` lower.
struct WheelSettings {
    Vector3 position;      ///< top of the travel, vehicle local frame
    float radius = 0.35f;  ///< metres, > 0
    float mass = 20;       ///< kg; the wheel spins with inertia mass·radius²/2
    WheelSuspension suspension;
    WheelFrictionCurve forwardFriction;   ///< grip along the rolling direction
    WheelFrictionCurve sidewaysFriction;  ///< grip across it
    /// 1 applies tyre forces at the contact point; smaller values raise the point toward
    /// the centre of mass's height, which makes the body roll less in corners.
    float rollInfluence = 1.0f;
    float rollingResistance = 0.015f;  ///< fraction of the load that resists rolling
    uint32_t layerMask = kAllLayers;   ///< layers the wheel's ray may stand on
};

/// What the owner asks of one wheel for the coming steps (kept until changed).
struct WheelInput {
    float driveTorque = 0;    ///< N·m on the axle; positive drives forward
    float brakeTorque = 0;    ///< N·m, >= 0, slows the wheel's spin toward 0
    float steerAngle = 0;     ///< degrees about the body's up axis; positive turns right
    float sideGripScale = 1;  ///< 0..1, multiplies the sideways grip (a skid-steered vehicle slides its tyres)
};

/// What a wheel found in the last step.
struct WheelState {
    bool grounded = false;
    Vector3 point;               ///< contact point, world (the lowest reach of the ray when not grounded)
    Vector3 normal;              ///< ground normal at the contact, world
    Vector3 forward;             ///< rolling direction along the ground, world
    Vector3 sideways;            ///< across it (to the wheel's right), world
    float suspensionLength = 0;  ///< metres from `position` down to the wheel centre, 0..travel
    float compression = 0;       ///< 0 fully extended .. 1 fully compressed
    float load = 0;              ///< N pressing the tyre on the ground
    float angularVelocity = 0;   ///< rad/s of the wheel's spin; positive rolls forward
    float spinAngle = 0;         ///< degrees turned so far, in [0, 360)
    float forwardSlip = 0;       ///< slip velocity along `forward` divided by the rolling speed
    float sidewaysSlip = 0;      ///< slip velocity along `sideways` divided by the rolling speed
    float forwardForce = 0;      ///< N the tyre pushed the body along `forward`
    float sidewaysForce = 0;     ///< N the tyre pushed the body along `sideways`
    /// The collider the wheel stands on, nullptr when not grounded; valid until something
    /// is destroyed (take a Ref to keep it).
    Collider* ground = nullptr;
};

}  // namespace engine
