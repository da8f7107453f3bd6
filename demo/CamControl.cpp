/*
 * Moves the camera a fraction of the way to one of two rig targets each physics step, chosen by
 * the game-over flag that CarController sets.
 */
#include "demo/CamControl.h"

#include "demo/CarController.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void CamControl::OnFixedUpdate() {
    const float dt = engine::Time::FixedDeltaTime();
    timer += dt;
    engine::Transform& t = GetTransform();
    if (CarController::gameOver) {
        if (!topPos) return;
        const engine::Transform& target = topPos->GetTransform();
        const float distance = Vector3::Distance(t.Position(), target.Position());
        // At 100 units away a step covers 100 / 5000 = 2% of the gap, so the approach slows as it
        // closes.
        t.SetPosition(Vector3::Lerp(t.Position(), target.Position(), Mathf::Min(distance / 5000.0f, 1.0f)));
        t.SetRotation(Quaternion::Slerp(t.Rotation(), target.Rotation(), distance / 2000.0f));
    } else {
        if (!normPos) return;
        const engine::Transform& target = normPos->GetTransform();
        const float ease = timer * timer;
        // With a 0.02 s step the factor reaches 1 at 5 s (2 * 0.02 * 25), and from then on each
        // step lands on the target.
        t.SetPosition(Vector3::Lerp(t.Position(), target.Position(), Mathf::Clamp(2.0f * dt * ease, 0.0f, 1.0f)));
        t.SetRotation(Quaternion::Slerp(t.Rotation(), target.Rotation(), 0.5f * dt * ease));
    }
}
