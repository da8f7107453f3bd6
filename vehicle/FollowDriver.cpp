/*
 * Turns a chain of waypoints into pedal and steering inputs for the VehicleBody on the same
 * object. Each fixed step first moves the target on if the current point is within its radius,
 * then either backs off, when a stuck episode is running, or steers at the point and picks pedals
 * from the gap between WantedSpeed and the forward speed. The target, the lap mark and the two
 * stuck timers carry over between steps.
 */
#include "vehicle/FollowDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/Waypoint.h"

namespace vehicle {

using engine::Mathf;
using engine::Vector3;

// NaN, infinite, zero and negative factors all become 0, which makes every planned speed 0.
void FollowDriver::SetSpeedFactor(float factor) { speedFactor = std::isfinite(factor) && factor > 0 ? factor : 0.0f; }

// Also drops any backing off in progress, so the new target is pursued at once.
void FollowDriver::SetTarget(Waypoint* point) {
    target = point;
    start_ = point;
    passed_ = laps_ = 0;
    stuckFor_ = reverseLeft_ = 0;
}

void FollowDriver::OnStart() {
    start_ = target;
    if (VehicleBody* body = GetComponent<VehicleBody>())
        body->brakeIsReverse = true;
    else
        engine::Log::Error("FollowDriver needs a VehicleBody on its object", Owner().Name());
}

// The passed_ check keeps the first arrival at the start point from counting as a lap. A null
// nextPoint ends the chain and leaves no target.
void FollowDriver::Advance() {
    Waypoint* reached = target.Get();
    if (!reached) return;
    if (reached == start_.Get() && passed_ > 0) ++laps_;
    ++passed_;
    target = reached->nextPoint;
}

float FollowDriver::WantedSpeed(const Waypoint& point, float off, float distance) const {
    // Planned at factor 1 and scaled at the end, so a lower factor is slower everywhere (in
    // bends too) while a factor above 1 never asks for more than the grip allows.
    float wanted = cruiseSpeed * point.speed;
    // The circle that leaves along the heading and passes through the point.
    const float side = std::fabs(std::sin(off));
    // That circle has radius distance / (2 sin off), and speed is sqrt(grip × radius). A point 20
    // m away at 30 degrees gives radius 20 and about 11.7 m/s at 0.7 g. The threshold avoids
    // dividing by zero when heading straight at it.
    if (side > 1e-3f) wanted = std::min(wanted, std::sqrt(turnGrip * 9.81f * distance / (2.0f * side)));
    if (std::fabs(off) > Mathf::PI * 0.5f) wanted = std::min(wanted, 5.0f);  // behind: turn round slowly
    // The bends at the next points, with room to brake for each.
    const Vector3 up = VehicleGlobals::Up();
    Vector3 from = GetTransform().Position();
    const Waypoint* at = &point;
    float ahead = 0;
    for (int k = 0; k < 3 && at && at->nextPoint; ++k) {
        const Waypoint& next = *at->nextPoint;
        const Vector3 corner = at->GetTransform().Position();
        const Vector3 in = Vector3::ProjectOnPlane(corner - from, up);
        const Vector3 out = Vector3::ProjectOnPlane(next.GetTransform().Position() - corner, up);
        ahead += k == 0 ? distance : in.Magnitude();
        const float bend = Vector3::Angle(in, out) * Mathf::Deg2Rad;
        float through = cruiseSpeed * next.speed;
        // The slowdown grows linearly with the bend and stops at 90 degrees: 45 degrees at 0.7
        // gives a share of 0.85.
        through *= Mathf::LerpUnclamped(1.0f, cornerSlowdown, Mathf::Clamp01(bend / (Mathf::PI * 0.5f)));
        // An arc touching both legs at the point's radius from the corner has radius r / tan(bend
        // / 2). At 90 degrees and r = 5 that is 5 m, or about 5.9 m/s at 0.7 g.
        const float halfBend = std::tan(bend * 0.5f);
        if (halfBend > 1e-3f)
            through = std::min(through, std::sqrt(turnGrip * 9.81f * std::max(at->radius, 1.0f) / halfBend));
        const float room = std::max(0.0f, ahead - at->radius);
        // Highest speed now that still brakes down to `through` within `room`: 5.9 m/s with 25 m
        // at 6 m/s² allows about 18.3 m/s.
        wanted = std::min(wanted, std::sqrt(through * through + 2.0f * brakeDecel * room));
        from = corner;
        at = &next;
    }
    return speedFactor < 1.0f ? wanted * speedFactor : wanted;
}

void FollowDriver::OnFixedUpdate() {
    VehicleBody* body = GetComponent<VehicleBody>();
    if (!body) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Transform& t = GetTransform();
    const Vector3 up = VehicleGlobals::Up();

    Waypoint* point = target.Get();
    if (point && !start_) start_ = target;  // a target given after the start
    if (point) {
        const Vector3 gap = Vector3::ProjectOnPlane(point->GetTransform().Position() - t.Position(), up);
        // Height is projected out, so a point above or below the car's origin can still be
        // reached.
        if (gap.SqrMagnitude() <= point->radius * point->radius) {
            Advance();
            point = target.Get();
        }
    }
    if (!point) {
        body->SetAccel(0);
        body->SetBrake(1);
        body->SetSteer(0);
        return;
    }

    const Vector3 local = t.InverseTransformPoint(point->GetTransform().Position());
    const float off = std::atan2(local.x, local.z);  // radians, positive to the right
    const float maxSteer = std::max(body->maxSteerAngle, 1.0f) * Mathf::Deg2Rad;
    // With a 30-degree maximum (0.524 rad), 0.2 rad off gives 0.2 × 1.5 / 0.524 = 0.57 of full
    // steering.
    const float steer = Mathf::Clamp(off * steerGain / maxSteer, -1.0f, 1.0f);
    const float forward = body->ForwardSpeed();

    if (reverseLeft_ > 0) {
        reverseLeft_ = std::max(0.0f, reverseLeft_ - dt);
        body->SetAccel(0);
        body->SetBrake(1);
        // Mirrored because a car rolling backwards swings its nose opposite to the steering.
        body->SetSteer(-steer);
        return;
    }

    const float wanted = WantedSpeed(*point, off, std::sqrt(local.x * local.x + local.z * local.z));
    const float error = wanted - forward;
    const float accel = error > 0 ? Mathf::Clamp01(error * 0.5f + 0.2f) : 0.0f;
    // Up to 2 m/s too fast the car coasts, which keeps the pedals from alternating around the
    // wanted speed; 3 m/s over gives 0.6 brake.
    const float brake = error < -2.0f ? Mathf::Clamp01(-error * 0.2f) : 0.0f;
    body->SetAccel(accel);
    body->SetBrake(brake);
    body->SetSteer(steer);
    body->SetEbrake(0);

    // Any step with lighter throttle or real movement restarts the count, so only an unbroken
    // spell triggers reversing.
    stuckFor_ = accel > 0.3f && std::fabs(forward) < 1.0f ? stuckFor_ + dt : 0.0f;
    if (stuckFor_ > stuckTime) {
        stuckFor_ = 0;
        reverseLeft_ = reverseTime;
    }
}

}  // namespace vehicle
