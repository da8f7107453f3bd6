#pragma once
// A computer driver that drives the VehicleBody on its object round a chain of waypoints
// (`target` is the point it heads for; reaching it moves on to its `nextPoint`). It steers
// at the point and holds `cruiseSpeed` × the point's speed × `speedFactor`, slower where it
// must: no faster than the turn onto the point allows at `turnGrip` g, and braking at
// `brakeDecel` in time for the bends at the next few points (each taken on the arc that
// touches both legs at the point's radius, and at most at `cornerSlowdown` of the speed
// through 90 degrees). `speedFactor` is how racing opponents get their difficulty. Stuck against something, it backs
// off and tries again. It sets the body's `brakeIsReverse` so the brake pedal reverses. Runs each fixed step; it only
// sets the body's inputs, which the body uses at its next step.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vehicle {

class VehicleBody;
class Waypoint;

class FollowDriver final : public engine::Component {
public:
    engine::Ref<Waypoint> target;  ///< the point it heads for
    float speedFactor = 1.0f;      ///< 0..1: difficulty scale of every planned speed
    float cruiseSpeed = 30.0f;     ///< m/s at point speed 1 and factor 1
    float cornerSlowdown = 0.7f;   ///< at most this speed share through a 90-degree bend
    float turnGrip = 0.7f;         ///< lateral acceleration, g, it plans its turns with
    float brakeDecel = 6.0f;       ///< m/s² it plans its braking with
    float steerGain = 1.5f;        ///< steering per radian off the point, over the maximum angle
    float stuckTime = 1.5f;        ///< seconds barely moving under throttle before backing off
    float reverseTime = 1.2f;      ///< seconds of backing off

    void SetSpeedFactor(float factor);
    /// Heads for `point` and counts laps from it (clears the counts).
    void SetTarget(Waypoint* point);

    /// Points reached since the driver started.
    int WaypointsPassed() const { return passed_; }
    /// Times the driver got back to the point it started from (the target it had when it
    /// first drove, or the one given to SetTarget).
    int LapsCompleted() const { return laps_; }
    bool Reversing() const { return reverseLeft_ > 0; }

    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void Advance();
    float WantedSpeed(const class Waypoint& point, float offAngle, float distance) const;

    engine::Ref<Waypoint> start_;
    int passed_ = 0;
    int laps_ = 0;
    float stuckFor_ = 0;
    float reverseLeft_ = 0;
};

}  // namespace vehicle
