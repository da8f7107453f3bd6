/*
 * Answers questions about a wheel from the body's physics constraint and packs its build fields
 * for that constraint. The read-outs go through State, so none of them needs its own check for a
 * missing body.
 */
#include "vehicle/Wheel.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/VehicleConstraint.h"
#include "vehicle/VehicleBody.h"

namespace vehicle {

namespace {
// A lasting object, since State returns a reference and could not hand out a temporary.
const engine::WheelState kIdle{};
}

const engine::WheelState& Wheel::State() const {
    VehicleBody* body = body_.value;
    engine::VehicleConstraint* c = body ? body->Constraint() : nullptr;
    return c ? c->State(index_.value) : kIdle;
}

bool Wheel::Grounded() const { return State().grounded; }

float Wheel::SpinAngle() const { return State().spinAngle; }

// Converts radians per second to turns per minute: 10 rad/s is about 95.5 rpm.
float Wheel::Rpm() const { return State().angularVelocity * (60.0f / (2.0f * engine::Mathf::PI)); }

engine::SceneObject* Wheel::Visual() const { return Owner().Find("Visual"); }

engine::WheelSettings Wheel::ToSettings(engine::Vector3 positionInVehicle) const {
    engine::WheelSettings s;
    s.position = positionInVehicle;
    s.radius = radius;
    s.mass = mass;
    s.suspension = suspension;
    s.forwardFriction = forwardFriction;
    s.sidewaysFriction = sidewaysFriction;
    s.rollInfluence = rollInfluence;
    return s;
}

}  // namespace vehicle
