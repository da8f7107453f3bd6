/*
 * Adds a small yaw step each frame, scaled by the frame time; at 14 degrees per second a full turn
 * takes about 25.7 seconds.
 */
#include "content/menu/Turntable.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace content {

void Turntable::OnUpdate() {
    engine::Transform& t = GetTransform();
    t.SetLocalRotation(engine::Quaternion::Euler(0.0f, degreesPerSecond * engine::Time::DeltaTime(), 0.0f) *
                       t.LocalRotation());
}

}  // namespace content
