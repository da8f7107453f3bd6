/*
 * Steers a rigid body from the input axes at each physics step, nudging its forward speed towards
 * the wanted one and setting its turn rate directly.
 */
#include "content/destruction/RamDriver.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace content {

using engine::Vector3;

void RamDriver::OnFixedUpdate() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    const float dt = engine::Time::DeltaTime();
    const float throttle = engine::Input::GetAxis("Vertical");
    const float steering = engine::Input::GetAxis("Horizontal");

    const Vector3 forward = GetTransform().Forward();
    const Vector3 velocity = body->Velocity();
    const float speed = Vector3::Dot(velocity, forward);
    const float wanted = throttle * maxSpeed;
    // Limits the change per step: at acceleration 10 and a step of 0.02 s it is at most 0.2.
    // Without throttle the wanted speed is 0, so this also brakes.
    const float change = engine::Mathf::Clamp(wanted - speed, -acceleration * dt, acceleration * dt);
    body->AddForce(forward * change, engine::ForceMode::VelocityChange);
    if (steering != 0.0f) {
        Vector3 spin = body->AngularVelocity();
        // Only the y part is replaced, so tipping stays with the physics.
        spin.y = steering * turnRate * engine::Mathf::Deg2Rad;
        body->SetAngularVelocity(spin);
    }
}

}  // namespace content
