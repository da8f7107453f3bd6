/*
 * Turns a route into steering and pedal inputs, one physics step at a time. The public calls just
 * store the route and the mode; OnFixedUpdate acts on them, and a command holds until another
 * replaces it or a stopping route ends. On a route, SteerAlongRoute projects the car onto the
 * polyline, steers at the point PointAhead finds and leaves the pedals to HoldSpeed, while
 * segment_ carries the progress between steps.
 */
#include "game/modes/autoplay/BotPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/Wheel.h"

namespace autoplay {

using engine::Vector3;

namespace {

constexpr float kRadToDeg = 57.29578f;

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void BotPilot::OnStart() {
    body_ = Owner().GetComponent<vehicle::VehicleBody>();
    if (!body_) return;
    // The wheelbase from the wheels' mounts, front to back.
    float front = 0.0f, back = 0.0f;
    bool any = false;
    for (const auto& wheel : body_->Wheels()) {
        if (!wheel) continue;
        const float z = wheel->GetTransform().LocalPosition().z;
        front = any ? std::max(front, z) : z;
        back = any ? std::min(back, z) : z;
        any = true;
    }
    // Without wheels, or with mounts 0.5 m or less apart, the default stays. Mounts at z = 1.4 and
    // -1.2 give 2.6 m.
    if (any && front - back > 0.5f) wheelbase_ = front - back;
}

void BotPilot::FollowRoute(std::vector<Vector3> route, float cruise, bool stopAtEnd) {
    route_.clear();
    for (const Vector3& p : route) route_.push_back(Flat(p));
    // Steering needs a segment, so a lone point gets the car's own position as its start; an empty
    // route ends in Mode::Stopped below.
    if (route_.size() == 1) route_.insert(route_.begin(), Flat(GetTransform().Position()));
    segment_ = 0;
    cruise_ = cruise;
    stopAtEnd_ = stopAtEnd;
    arrived_ = false;
    mode_ = route_.size() >= 2 ? Mode::Route : Mode::Stopped;
}

void BotPilot::DriveThrough(Vector3 point, float speed) { FollowRoute({GetTransform().Position(), point}, speed, false); }

void BotPilot::Reverse() { mode_ = Mode::Reverse; }

void BotPilot::Stop() {
    mode_ = Mode::Stopped;
    arrived_ = false;
}

void BotPilot::OnFixedUpdate() {
    if (!body_) body_ = Owner().GetComponent<vehicle::VehicleBody>();
    vehicle::VehicleBody* body = body_.Get();
    if (!body) return;
    body->SetBoost(false);
    body->SetRoll(0.0f);
    body->SetPitch(0.0f);
    body->SetYaw(0.0f);
    switch (mode_) {
        case Mode::Idle:
            return;
        case Mode::Route:
            SteerAlongRoute(*body);
            return;
        case Mode::Reverse:
            body->brakeIsReverse = true;
            Pedals(*body, 0.0f, 1.0f, 0.0f);
            return;
        case Mode::Stopped:
            // With the flag left on from Reverse, full brake would drive the car backwards instead
            // of holding it.
            body->brakeIsReverse = false;
            Pedals(*body, 0.0f, 1.0f, 1.0f);
            return;
    }
}

void BotPilot::Pedals(vehicle::VehicleBody& body, float accel, float brake, float ebrake) {
    body.SetSteer(0.0f);
    body.SetAccel(accel);
    body.SetBrake(brake);
    body.SetEbrake(ebrake);
}

void BotPilot::SteerAlongRoute(vehicle::VehicleBody& body) {
    // Still in reverse: with the pedal reversing, the throttle brakes the roll and selects
    // forward again (without it the throttle would drive on backwards).
    body.brakeIsReverse = body.Reversing();
    body.SetEbrake(0.0f);
    const Vector3 position = Flat(GetTransform().Position());

    // Move along the route to the segment the car is beside.
    auto along = [&](size_t s) {
        // The fraction is not clamped: below 0 the car is short of the segment, above 1 it is past
        // its end, which moves segment_ on.
        const Vector3 a = route_[s], b = route_[s + 1];
        const Vector3 ab = b - a;
        const float length2 = Vector3::Dot(ab, ab);
        return length2 > 1e-6f ? Vector3::Dot(position - a, ab) / length2 : 1.0f;
    };
    while (segment_ + 2 < route_.size() && along(segment_) > 1.0f) ++segment_;
    const float t = std::clamp(along(segment_), 0.0f, 1.0f);
    const Vector3 a = route_[segment_], b = route_[segment_ + 1];
    const Vector3 onRoute = a + (b - a) * t;
    remaining_ = Vector3::Distance(onRoute, b);
    for (size_t s = segment_ + 1; s + 1 < route_.size(); ++s) remaining_ += Vector3::Distance(route_[s], route_[s + 1]);
    const bool pastEnd = segment_ + 2 == route_.size() && along(segment_) >= 1.0f;

    if (stopAtEnd_ && (remaining_ <= stopTolerance || pastEnd)) {
        mode_ = Mode::Stopped;
        arrived_ = true;
        Pedals(body, 0.0f, 1.0f, 1.0f);
        return;
    }

    const float speed = body.ForwardSpeed();
    const float lookAhead = std::clamp(2.5f + 0.35f * std::abs(speed), 2.5f, 7.0f);
    const Vector3 target = PointAhead(onRoute, lookAhead);

    const Vector3 toTarget = (target - position).Normalized();
    const float sinA = Vector3::Dot(toTarget, Flat(body.Right()).Normalized());
    const float cosA = Vector3::Dot(toTarget, Flat(body.Forward()).Normalized());
    const float alpha = std::atan2(sinA, cosA);
    // The arc from the car through the target, then the wheel angle that drives it. With the
    // target 10 degrees to the right and 4.95 m ahead, curvature is 2 * 0.174 / 4.95 = 0.070, and
    // a 2.7 m wheelbase needs about 10.7 degrees.
    const float curvature = 2.0f * std::sin(alpha) / lookAhead;
    float steerDegrees = std::atan(curvature * wheelbase_) * kRadToDeg;
    // Behind the car sin(alpha) shrinks toward 0 again and would straighten the wheels, so full
    // lock toward the target's side turns the car round.
    if (cosA < 0.0f) steerDegrees = sinA >= 0.0f ? body.maxSteerAngle : -body.maxSteerAngle;
    body.SetSteer(std::clamp(steerDegrees / std::max(body.maxSteerAngle, 1.0f), -1.0f, 1.0f));

    float targetSpeed = cruise_;
    targetSpeed = std::min(targetSpeed, std::sqrt(lateralGrip / std::max(std::abs(curvature), 1e-3f)));
    // The speed from which the planned braking still stops in time: with 10.12 m left, sqrt(2 *
    // 1.8 * 10) = 6 m/s.
    if (stopAtEnd_)
        targetSpeed = std::min(targetSpeed, std::sqrt(2.0f * stopDeceleration * std::max(remaining_ - stopTolerance, 0.0f)));
    HoldSpeed(body, std::max(targetSpeed, stopAtEnd_ ? 0.0f : 1.5f));
}

Vector3 BotPilot::PointAhead(Vector3 onRoute, float distance) const {
    Vector3 from = onRoute;
    for (size_t s = segment_;; ++s) {
        const Vector3 to = route_[s + 1];
        const float d = Vector3::Distance(from, to);
        if (d >= distance) return from + (to - from).Normalized() * distance;
        // The direction comes from route_[s] because `from` may already coincide with the end
        // point. With at least two points the loop ends here at the latest.
        if (s + 2 == route_.size()) return to + (to - route_[s]).Normalized() * (distance - d);
        distance -= d;
        from = to;
    }
}

void BotPilot::HoldSpeed(vehicle::VehicleBody& body, float target) {
    const float error = target - body.ForwardSpeed();
    // At most one pedal is pressed: the throttle is full from about 1.7 m/s too slow, the brake
    // from 2 m/s too fast.
    body.SetAccel(std::clamp(error * 0.6f, 0.0f, 1.0f));
    body.SetBrake(std::clamp(-error * 0.5f, 0.0f, 1.0f));
}

}  // namespace autoplay
