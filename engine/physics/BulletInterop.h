#pragma once
// For engine-side packages that drive Bullet themselves: the Bullet world and bodies behind
// the physics components. (The vehicle stand-in needs none of it: its raycast wheels are
// VehicleConstraint, here in engine/physics.) Game code never
// includes this header; link `engine_physics_interop` to get Bullet's include path.
//
// Rules for users:
// - A body's btRigidBody exists while the Rigidbody is in the world and is replaced when it
//   leaves and joins again: fetch it in OnEnable, drop it in OnDisable.
// - Its frame is the centre-of-mass frame: object pose = body pose * CenterOfMassFrame()⁻¹.
//   The frame changes when colliders join, leave or change.
// - The module owns Bullet's global callbacks (gContactAddedCallback and the compound child
//   pair callbacks) and the dispatcher's near callback; do not replace them. The world's
//   pre-tick callback and world user info belong to the raycast wheels (VehicleConstraint).
// - The user pointer and the three user indices of the module's objects and shapes are the
//   module's; do not set them. Objects of your own keep theirs.

#include <btBulletDynamicsCommon.h>

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

namespace bullet {

btDiscreteDynamicsWorld& World(PhysicsWorld& world);
/// nullptr while the component is not in the world.
btRigidBody* Body(const Rigidbody& body);
/// Identity while the component is not in the world.
btTransform CenterOfMassFrame(const Rigidbody& body);
/// The component behind a Bullet object of the module, nullptr for anything else.
Rigidbody* RigidbodyOf(const btCollisionObject* object);
/// The collider behind an object's shape; `childIndex` is the compound child index that
/// contact points and query results carry (-1 when the object has a single shape).
Collider* ColliderOf(const btCollisionObject* object, int childIndex = -1);

}  // namespace bullet
}  // namespace engine
