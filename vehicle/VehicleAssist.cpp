/*
 * Adds stabilising forces to the vehicle's rigid body each fixed step, chosen by how many wheels
 * touch the ground: slide damping, levelling in the air, and downforce.
 */
#include "vehicle/VehicleAssist.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "vehicle/VehicleBody.h"

namespace vehicle {

using engine::Vector3;

bool VehicleAssist::RolledOver() const {
    const VehicleBody* body = GetComponent<VehicleBody>();
    return body && body->RolledOver();
}

void VehicleAssist::OnFixedUpdate() {
    VehicleBody* body = GetComponent<VehicleBody>();
    engine::Rigidbody* rb = body ? body->Body() : nullptr;
    if (!rb) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Transform& t = GetTransform();
    const int grounded = body->GroundedWheelCount();

    // With the handbrake on, the slide is left alone so the driver can hold it.
    if (grounded >= 2 && body->Ebrake() == 0.0f) {
        // An unwanted slide: take part of the sideways speed out.
        const float sideways = body->LocalVelocity().x;
        // The clamp stops a long step from pushing the car back the other way. Damping 2 at 0.02 s
        // removes 4 percent of the sideways speed.
        const float share = engine::Mathf::Clamp01(slideDamping * dt);
        rb->AddForce(t.Right() * (-sideways * share), engine::ForceMode::VelocityChange);
    }
    if (grounded == 0 && std::fabs(body->Roll()) < 0.1f && std::fabs(body->Pitch()) < 0.1f) {
        // In the air without rotation input: let roll and pitch die out.
        Vector3 spin = body->LocalAngularVelocity();
        // Yaw is kept, so a flat spin carries on.
        const float keep = 1.0f - engine::Mathf::Clamp01(airLeveling * dt);
        spin.x *= keep;
        spin.z *= keep;
        rb->SetAngularVelocity(t.TransformDirection(spin));
    }
    if (grounded > 0 && extraDownforce > 0) {
        const float forward = body->ForwardSpeed();
        // Grows with the square of speed and pushes along the vehicle's own down, not the world's.
        rb->AddForce(t.Up() * (-extraDownforce * rb->Mass() * 0.001f * forward * forward));
    }
}

}  // namespace vehicle
