#pragma once
// Private to engine/physics: moves a body's centre of mass away from the centre its
// colliders give, for the raycast wheels (a car's centre of mass sits low, below the middle
// of its chassis boxes). The shapes stay where they are in the object's frame: their
// compound children move by the opposite offset, and the inertia grows by the parallel-axis
// rule. The module rebuilds a body from its colliders whenever they change, which undoes
// this; the owner checks with CenterOfMassAt and applies it again.

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

struct BodyProxy;

/// The body's centre of mass is at `localPoint` (object frame) already.
bool CenterOfMassAt(const BodyProxy& body, const btVector3& localPoint);
/// Puts it there. The body's pose, velocities and shapes in the world stay as they are.
void ApplyCenterOfMass(BodyProxy& body, const btVector3& localPoint);

}  // namespace engine::detail
