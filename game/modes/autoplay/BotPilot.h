#pragma once
// The autoplay bot's hands on a car: a component on the vehicle root beside its VehicleBody
// that sets the pedals and the steering every physics step (after the vehicle's own input
// components, so its inputs are the ones the car gets), as a player's fingers would.
//
// Driving a route: pure pursuit on the polyline (a point a few metres ahead on the route,
// steered at through the car's wheelbase), the speed held below the cruise speed, below what
// the bend allows, and, when the route ends in a stop, below what brakes the car gently to rest
// at its end; at the end it stands on the brakes. Reversing: the brake pedal drives the car
// backwards with the wheels straight. While the race holds the car (the countdown) the inputs
// are set and ignored.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace vehicle {
class VehicleBody;
}

namespace autoplay {

class BotPilot final : public engine::Component {
public:
    /// Drives along `route` (world points; heights ignored) at up to `cruise` m/s; with
    /// `stopAtEnd` it comes to rest at its last point, else it goes on past it straight ahead.
    void FollowRoute(std::vector<engine::Vector3> route, float cruise, bool stopAtEnd);
    /// Heads for `point` at up to `speed` m/s and carries on past it.
    void DriveThrough(engine::Vector3 point, float speed);
    /// Backs away, wheels straight.
    void Reverse();
    /// Brakes to a stand and stays there.
    void Stop();

    /// The route ended in a stop and the car stands at its end.
    bool Arrived() const { return mode_ == Mode::Stopped && arrived_; }
    /// Metres left along the route.
    float RemainingDistance() const { return remaining_; }
    /// The route being driven (on the ground: heights are 0).
    const std::vector<engine::Vector3>& Route() const { return route_; }

    void OnStart() override;
    void OnFixedUpdate() override;

    // Tuning (m, m/s, m/s²).
    float stopDeceleration = 1.8f;  ///< planned braking toward the end of a stopping route
    float lateralGrip = 3.0f;       ///< sideways acceleration allowed in bends
    float stopTolerance = 0.12f;    ///< metres short of the end that count as there

private:
    enum class Mode { Idle, Route, Reverse, Stopped };

    void SteerAlongRoute(vehicle::VehicleBody& body);
    /// The point `distance` metres down the route from `onRoute` (on segment_), straight on
    /// past its end.
    engine::Vector3 PointAhead(engine::Vector3 onRoute, float distance) const;
    /// Pedals for `target` m/s forward.
    static void HoldSpeed(vehicle::VehicleBody& body, float target);
    /// Wheels straight and the pedals as given.
    static void Pedals(vehicle::VehicleBody& body, float accel, float brake, float ebrake);

    engine::Ref<vehicle::VehicleBody> body_;
    Mode mode_ = Mode::Idle;
    std::vector<engine::Vector3> route_;
    size_t segment_ = 0;  ///< the route's segment the car is along
    float cruise_ = 0.0f;
    bool stopAtEnd_ = false;
    bool arrived_ = false;
    float remaining_ = 0.0f;
    float wheelbase_ = 2.7f;
};

}  // namespace autoplay
