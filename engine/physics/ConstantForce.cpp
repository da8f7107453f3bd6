/*
 * Adds the world-axis and the rotated local-axis forces and torques to the object's Rigidbody each
 * fixed step; without one it does nothing.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ConstantForce::OnFixedUpdate() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return;
    const Transform& t = GetTransform();
    body->AddForce(force + t.TransformDirection(relativeForce));
    body->AddTorque(torque + t.TransformDirection(relativeTorque));
}

}  // namespace engine
