/*
 * Runs a rigid body's settings, velocities and forces against Bullet. The link between the two
 * sides is proxy_: while it is set, the body is in the world, and while it is null, the component
 * works from its own fields. Setters check their input, store it in a field and then pass the
 * change on through the proxy, so a setting made out of the world is there when OnEnable calls
 * AddBody. Velocities are read back from Bullet while the body is in the world. Forces have no
 * stored form, so without a proxy they are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace detail {
WorldImpl* CurrentWorldOrReport(std::string_view context);
}

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Logs and returns false for a non-finite vector. The force methods call it last in their
// condition, so a body that is kinematic or out of the world drops the force without a log line.
bool FiniteOrRefuse(Vector3 v, const char* what, const SceneObject& o) {
    if (Finite(v)) return true;
    // Bullet cannot recover from a NaN or an infinity in its state: refuse it here.
    Log::Error(std::string("Rigidbody: ") + what + " must be finite", o.Name());
    return false;
}

// Sets the linear or angular velocity of a body in the world (a kinematic one ignores it).
void ApplyVelocity(detail::BodyProxy* b, Vector3 velocity, bool angular) {
    // A null proxy means the body is out of the world; the setter has already stored the value by
    // then.
    if (!b || b->kinematic) return;
    if (angular)
        b->body->setAngularVelocity(detail::ToBt(velocity));
    else
        b->body->setLinearVelocity(detail::ToBt(velocity));
    // Bullet does not wake a body when its velocity is set, so motion needs an explicit activate.
    // A zero velocity skips it, so stopping a sleeping body again and again does not keep waking
    // it.
    if (!(velocity == Vector3::Zero)) b->body->activate(true);
}

}  // namespace

// Velocities go through the getters because the original's velocity fields can be out of date
// while Bullet moves it. The copy's own proxy_ is left out of the list and starts without a body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      sleepThreshold_(other.sleepThreshold_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      constraints_(other.constraints_),
      velocity_(other.Velocity()),
      angularVelocity_(other.AngularVelocity()),
      customCenterOfMass_(other.customCenterOfMass_),
      hasCustomCenterOfMass_(other.hasCustomCenterOfMass_) {}

// Takes the body out of the world before the component's memory goes, since the world was given a
// reference to it.
Rigidbody::~Rigidbody() {
    if (detail::BodyProxy* b = proxy_.value) b->world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    // With no current world nothing is added, and the setters go on storing values only.
    if (detail::WorldImpl* w = detail::CurrentWorldOrReport(Owner().Name())) w->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (detail::BodyProxy* b = proxy_.value) b->world->RemoveBody(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

void Rigidbody::SetMass(float kilograms) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // infinity passes the first test and needs the second.
    if (!(kilograms > 0) || !std::isfinite(kilograms)) {
        Log::Error("Rigidbody: the mass must be a positive number of kilograms", Owner().Name());
        return;
    }
    mass_ = kilograms;
    // Inertia depends on mass, so the body is rebuilt instead of only having its settings applied.
    if (detail::BodyProxy* b = proxy_.value) b->world->RebuildBody(*b);
}

Vector3 Rigidbody::Velocity() const {
    const detail::BodyProxy* b = proxy_.value;
    // Bullet's value already includes forces, damping and collisions; velocity_ holds only what
    // was last stored.
    return b ? detail::ToVector3(b->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!FiniteOrRefuse(velocity, "the velocity", Owner())) return;
    // Stored even for a kinematic body, which ApplyVelocity then leaves alone.
    velocity_ = velocity;
    ApplyVelocity(proxy_.value, velocity, false);
}

Vector3 Rigidbody::AngularVelocity() const {
    const detail::BodyProxy* b = proxy_.value;
    return b ? detail::ToVector3(b->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!FiniteOrRefuse(velocity, "the angular velocity", Owner())) return;
    angularVelocity_ = velocity;
    ApplyVelocity(proxy_.value, velocity, true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Bullet wants the offset from the centre of mass in world axes and returns v + w x r. With v
    // zero, w = (0, 2, 0) and r = (3, 0, 0), the result is (0, 0, -6).
    if (const detail::BodyProxy* b = proxy_.value)
        return detail::ToVector3(
            b->body->getVelocityInLocalPoint(detail::ToBt(worldPoint) - b->body->getCenterOfMassPosition()));
    return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - WorldCenterOfMass());
}

void Rigidbody::SetDrag(float drag) {
    // The negated form also refuses NaN.
    if (!(drag >= 0)) {
        Log::Error("Rigidbody: the drag must be zero or positive", Owner().Name());
        return;
    }
    drag_ = drag;
    if (detail::BodyProxy* b = proxy_.value) b->world->ApplyBodySettings(*b);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0)) {
        Log::Error("Rigidbody: the angular drag must be zero or positive", Owner().Name());
        return;
    }
    angularDrag_ = drag;
    if (detail::BodyProxy* b = proxy_.value) b->world->ApplyBodySettings(*b);
}

void Rigidbody::SetUseGravity(bool use) {
    // An unchanged value returns early, so the world is not asked to apply the settings again.
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (detail::BodyProxy* b = proxy_.value) b->world->ApplyBodySettings(*b);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (detail::BodyProxy* b = proxy_.value) b->world->KinematicChanged(*b);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    if (detail::BodyProxy* b = proxy_.value) b->world->ApplyBodySettings(*b);
}

void Rigidbody::SetSleepThreshold(float threshold) {
    if (!(threshold >= 0) || !std::isfinite(threshold)) {
        Log::Error("Rigidbody: the sleep threshold must be zero or positive", Owner().Name());
        return;
    }
    sleepThreshold_ = threshold;
    if (detail::BodyProxy* b = proxy_.value) b->world->ApplyBodySettings(*b);
}

Vector3 Rigidbody::CenterOfMass() const {
    const detail::BodyProxy* b = proxy_.value;
    // The origin of the principal frame is the centre of mass in the object's frame, whether the
    // colliders or a custom point put it there.
    if (b) return detail::ToVector3(b->principal.getOrigin());
    return hasCustomCenterOfMass_ ? customCenterOfMass_ : Vector3::Zero;
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    const Transform& t = Owner().GetTransform();
    const detail::BodyProxy* b = proxy_.value;
    if (!b) return t.Position();
    // Uses the transform's pose, not Bullet's, so a move made from code shows here before the next
    // step.
    return detail::ToVector3(detail::PoseOf(t) * b->principal.getOrigin());
}

void Rigidbody::SetCenterOfMass(Vector3 localPoint) {
    if (!FiniteOrRefuse(localPoint, "the centre of mass", Owner())) return;
    // Point and flag are stored before the rebuild, because that call is given only the proxy and
    // not the new point.
    customCenterOfMass_ = localPoint;
    hasCustomCenterOfMass_ = true;
    // From the colliders' own frame each time, so the inertia never depends on earlier points.
    if (detail::BodyProxy* b = proxy_.value) b->world->RebuildBody(*b);
}

void Rigidbody::ResetCenterOfMass() {
    // The old point stays in its field, but CenterOfMass ignores it while the flag is false.
    hasCustomCenterOfMass_ = false;
    if (detail::BodyProxy* b = proxy_.value) b->world->RebuildBody(*b);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    detail::BodyProxy* b = proxy_.value;
    if (!b || b->kinematic || !FiniteOrRefuse(force, "a force", Owner())) return;
    btRigidBody& body = *b->body;
    const btVector3 f = detail::ToBt(force);
    // Bullet takes newtons or newton-seconds, so the two mass-free modes multiply by the mass
    // first. At 2 kg, an Acceleration of 3 becomes 6 N, which Bullet divides by the mass to get 3
    // again.
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        case ForceMode::Acceleration: body.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(f * mass_); break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    detail::BodyProxy* b = proxy_.value;
    if (!b || b->kinematic || !FiniteOrRefuse(torque, "a torque", Owner())) return;
    btRigidBody& body = *b->body;
    const btVector3 t = detail::ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        // Mass-free modes change the angular velocity directly (the inertia would cancel out).
        case ForceMode::Acceleration:
            // Setting the velocity bypasses Bullet's angular factor, so it is multiplied in here
            // to keep locked axes still. One call covers one fixed step: 10 rad/s² over a 0.02 s
            // step adds 0.2 rad/s.
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor() * Time::FixedDeltaTime());
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    detail::BodyProxy* b = proxy_.value;
    if (!b || b->kinematic || !FiniteOrRefuse(force, "a force", Owner()) ||
        !FiniteOrRefuse(worldPosition, "a force position", Owner()))
        return;
    btRigidBody& body = *b->body;
    const btVector3 f = detail::ToBt(force);
    // Bullet measures the lever arm from the centre of mass, not from the object's origin. A zero
    // arm gives a push without any turn.
    const btVector3 arm = detail::ToBt(worldPosition) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * mass_, arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        case ForceMode::VelocityChange: body.applyImpulse(f * mass_, arm); break;
    }
    body.activate(true);
}

bool Rigidbody::IsSleeping() const {
    const detail::BodyProxy* b = proxy_.value;
    return b && b->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    detail::BodyProxy* b = proxy_.value;
    if (!b || b->kinematic) return;
    // Both velocities are cleared first, so the body does not carry on with its old motion when it
    // wakes.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (detail::BodyProxy* b = proxy_.value) b->body->activate(true);
}

}  // namespace engine
