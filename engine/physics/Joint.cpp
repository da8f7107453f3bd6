/*
 * Connects a joint component to its record in the physics world: enabling adds it, and disabling
 * or destroying removes it through the world the record names. Changing the connected body or the
 * collision flag restarts a joint that has a record, while break limits are only stored.
 */
#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace detail {
WorldImpl* CurrentWorldOrReport(std::string_view context);
}

Joint::~Joint() {
    if (detail::JointProxy* j = proxy_.value) j->world->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (detail::WorldImpl* w = detail::CurrentWorldOrReport(Owner().Name())) w->AddJoint(*this);
}

void Joint::OnDisable() {
    if (detail::JointProxy* j = proxy_.value) j->world->RemoveJoint(*this);
}

void Joint::OnDestroy() { OnDisable(); }

void Joint::Changed() {
    if (detail::JointProxy* j = proxy_.value) j->world->RestartJoint(*j);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_ = Ref<Rigidbody>(body);
    // Tells a joint tied to the world from one whose body was destroyed later: connected_ reads
    // null in both cases.
    connectedSet_ = body != nullptr;
    Changed();
}

void Joint::SetBreakForce(float newtons) {
    // NaN needs its own test because NaN < 0 is false; infinity passes and means unbreakable.
    if (std::isnan(newtons) || newtons < 0) {
        Log::Error("Joint: the break force must be zero or positive", Owner().Name());
        return;
    }
    breakForce_ = newtons;
}

void Joint::SetBreakTorque(float newtonMetres) {
    if (std::isnan(newtonMetres) || newtonMetres < 0) {
        Log::Error("Joint: the break torque must be zero or positive", Owner().Name());
        return;
    }
    breakTorque_ = newtonMetres;
}

void Joint::SetEnableCollision(bool enable) {
    if (enableCollision_ == enable) return;
    enableCollision_ = enable;
    Changed();
}

Vector3 Joint::CurrentForce() const {
    const detail::JointProxy* j = proxy_.value;
    // A record without a constraint has no feedback to read, so the result is zero.
    return j && j->constraint ? detail::ToVector3(j->feedback.m_appliedForceBodyA) : Vector3::Zero;
}

Vector3 Joint::CurrentTorque() const {
    const detail::JointProxy* j = proxy_.value;
    return j && j->constraint ? detail::ToVector3(j->feedback.m_appliedTorqueBodyA) : Vector3::Zero;
}

bool Joint::IsActing() const {
    const detail::JointProxy* j = proxy_.value;
    return j && j->constraint;
}

}  // namespace engine
