/*
 * Tracks one vehicle body in the water by counting its colliders, and changes its velocity on
 * entry, during the stay and on exit. Enter and stay share `actedStep_`, so several colliders
 * reporting in one physics step slow the body once.
 */
#include "game/stage/widgets/WaterSlowdown.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace {

bool IsPlayer(const engine::Collider& c) { return c.Owner().CompareTag("Player"); }

}  // namespace

bool WaterSlowdown::FirstThisStep() {
    // Calls within one step read the same clock value, so exact comparison is enough.
    const double step = engine::Engine::Current().FixedTimeExact();
    if (actedStep_ == step) return false;
    actedStep_ = step;
    return true;
}

void WaterSlowdown::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    engine::Rigidbody* body = other.AttachedRigidbody();
    if (body && body == slowdownTargerRB.Get() && collidersInside_ > 0) {
        ++collidersInside_;  // another collider of the vehicle already in the water
        return;
    }
    // A different body takes over the zone and restarts the count; a collider without a body
    // clears it.
    slowdownTargerRB = body;
    collidersInside_ = body ? 1 : 0;
    if (!body) return;
    // Marks the step as used, so a stay reported in it adds no second slowdown.
    FirstThisStep();
    body->SetVelocity(body->Velocity() * slowdownFactor);
    if (algaeBloom) {
        algaeBloom->GetTransform().SetPosition(other.GetTransform().Position());
        algaeBloom->Play();
    }
    if (waterEnterAudio) waterEnterAudio->Play();
}

void WaterSlowdown::OnTriggerStay(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    engine::Rigidbody* body = slowdownTargerRB.Get();
    if (!body || other.AttachedRigidbody() != body || !FirstThisStep()) return;
    body->SetVelocity(body->Velocity() * slowdownFactor);
    body->AddForce(engine::Vector3(0.0f, floatForce, 0.0f), engine::ForceMode::VelocityChange);
}

void WaterSlowdown::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    engine::Rigidbody* body = slowdownTargerRB.Get();
    if (!body || other.AttachedRigidbody() != body || collidersInside_ == 0) return;
    if (--collidersInside_ > 0) return;  // part of the vehicle is still in the water
    // The test avoids dividing by zero. At 0.97, 19.4 m/s becomes 20 again.
    if (slowdownFactor > 0.0f) body->SetVelocity(body->Velocity() / slowdownFactor);
}
