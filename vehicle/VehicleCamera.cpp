/*
 * Computes a place behind and above the target plus a point to look at, then moves the camera
 * there. Snap takes that place in one go, while the late update closes part of the gap. Both do
 * nothing when the goal calculation finds no target.
 */
#include "vehicle/VehicleCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "vehicle/VehicleGlobals.h"

namespace vehicle {

using engine::Quaternion;
using engine::Vector3;

bool VehicleCamera::Goal(Vector3& position, Vector3& lookAt, Vector3& up) const {
    engine::SceneObject* t = target.Get();
    if (!t) return false;
    const engine::Transform& tt = t->GetTransform();
    Vector3 forward;
    if (stayFlat) {
        up = VehicleGlobals::Up();
        forward = Vector3::ProjectOnPlane(tt.Forward(), up).Normalized();
        // Pointing straight up or down: fall back on where the camera is now.
        if (forward == Vector3::Zero)
            forward = Vector3::ProjectOnPlane(tt.Position() - GetTransform().Position(), up).Normalized();
        // Reached when the camera also sits exactly above or below the target, so that the look
        // direction never loses its heading.
        if (forward == Vector3::Zero) forward = Vector3::Forward;
    } else {
        up = tt.Up();
        forward = tt.Forward();
    }
    position = tt.Position() - forward * distance + up * height;
    lookAt = tt.Position() + up * lookHeight;
    return true;
}

void VehicleCamera::Snap() {
    Vector3 position, lookAt, up;
    if (!Goal(position, lookAt, up)) return;
    GetTransform().SetPositionAndRotation(position, Quaternion::LookRotation(lookAt - position, up));
}

void VehicleCamera::OnLateUpdate() {
    Vector3 goal, lookAt, up;
    if (!Goal(goal, lookAt, up)) return;
    engine::Transform& t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    // Exponential easing closes the same gap whatever the frame rate: at rate 8, one step of 1/30
    // s covers about 23 %, as do two steps of 1/60 s.
    const float share = followRate > 0 ? 1.0f - std::exp(-followRate * dt) : 1.0f;
    const Vector3 position = Vector3::LerpUnclamped(t.Position(), goal, share);
    // Aims from the eased position, not the goal, which keeps the target centred while the camera
    // lags.
    t.SetPositionAndRotation(position, Quaternion::LookRotation(lookAt - position, up));
}

}  // namespace vehicle
