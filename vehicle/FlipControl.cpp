/*
 * Each physics step does one of three things: carries on a righting in progress, starts one, or
 * applies air control. Righting moves the vehicle by teleporting it along a stored path, while air
 * control works through the rigidbody's spin and torque, so the two never act in the same step.
 * Without a VehicleBody and its rigidbody nothing happens.
 */
#include "vehicle/FlipControl.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleGlobals.h"

namespace vehicle {

using engine::Quaternion;
using engine::Vector3;

void FlipControl::OnFixedUpdate() {
    VehicleBody* body = GetComponent<VehicleBody>();
    if (!body || !body->Body()) return;
    const float dt = engine::Time::DeltaTime();
    if (righting_) {
        StepRighting(*body, dt);
        return;
    }
    // One step that is not rolled over clears the timer, so the delay counts unbroken time only.
    rolledTime_ = body->RolledOver() ? rolledTime_ + dt : 0.0f;
    if (autoRight && rolledTime_ > rightDelay) {
        // Keep the heading; stand up about it.
        const engine::Transform& t = GetTransform();
        const Vector3 up = VehicleGlobals::Up();
        Vector3 heading = Vector3::ProjectOnPlane(t.Forward(), up).Normalized();
        // With the nose straight up or down its projection is zero; the vehicle's own up then lies
        // level and serves as the heading.
        if (heading == Vector3::Zero) heading = Vector3::ProjectOnPlane(t.Up(), up).Normalized();
        righting_ = true;
        rightElapsed_ = 0;
        // The start pose is stored once and every later step interpolates from it, so errors do
        // not build up.
        rightFrom_ = t.Position();
        rightFromRotation_ = t.Rotation();
        rightToRotation_ = Quaternion::LookRotation(heading, up);
        StepRighting(*body, dt);
        return;
    }
    AirControl(*body, body->GroundedWheelCount() == 0);
}

void FlipControl::AirControl(VehicleBody& body, bool airborne) {
    if (!airborne) return;
    engine::Rigidbody& rb = *body.Body();
    const engine::Transform& t = GetTransform();
    const Vector3 input(body.Pitch(), body.Yaw(), body.Roll());
    const bool steering = std::fabs(input.x) > 0.05f || std::fabs(input.y) > 0.05f || std::fabs(input.z) > 0.05f;
    // Inputs up to 0.05 count as none. This branch returns early, so rotationCorrection has no
    // effect while it applies.
    if (stopFlip && !steering) {
        rb.SetAngularVelocity(Vector3::Zero);
        return;
    }
    Vector3 accel = Vector3::Scale(input, flipPower);
    if (!(rotationCorrection == Vector3::Zero)) {
        // The turn that would bring the vehicle's up onto the world's up, in its own frame.
        const Vector3 axis = Vector3::Cross(t.Up(), VehicleGlobals::Up());
        const float angle = Vector3::Angle(t.Up(), VehicleGlobals::Up()) * engine::Mathf::Deg2Rad;
        const Vector3 local = t.InverseTransformDirection(axis.Normalized() * angle);
        // A 90 degree tilt is 1.57 rad, so a correction of 2 on that axis adds about 3.14 rad/s².
        accel += Vector3::Scale(local, rotationCorrection);
    }
    if (!(accel == Vector3::Zero)) rb.AddTorque(t.TransformDirection(accel), engine::ForceMode::Acceleration);
}

void FlipControl::StepRighting(VehicleBody& body, float dt) {
    rightElapsed_ += dt;
    // A zero duration finishes in a single step and avoids the division.
    const float t = rightDuration > 0 ? engine::Mathf::Clamp01(rightElapsed_ / rightDuration) : 1.0f;
    // Eases in and out: a quarter of the time gives about 0.16 of the movement, half gives 0.5.
    const float eased = t * t * (3.0f - 2.0f * t);
    const Vector3 position = rightFrom_ + VehicleGlobals::Up() * (rightLift * eased);
    body.Teleport(position, Quaternion::Slerp(rightFromRotation_, rightToRotation_, eased));
    if (t >= 1.0f) {
        righting_ = false;
        // A vehicle that rolls over again must wait the full delay once more.
        rolledTime_ = 0;
    }
}

}  // namespace vehicle
