/*
 * Translates between physics components and their Bullet objects by looking up the proxies
 * WorldImpl keeps. A component or object without a proxy yields null, or the identity for the
 * centre-of-mass frame.
 */
#include "engine/physics/BulletInterop.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::bullet {

btDiscreteDynamicsWorld& World(PhysicsWorld& world) { return world.Impl().World(); }

btRigidBody* Body(const Rigidbody& body) {
    detail::BodyProxy* b = detail::WorldImpl::ProxyOf(body);
    return b ? &*b->body : nullptr;
}

btTransform CenterOfMassFrame(const Rigidbody& body) {
    detail::BodyProxy* b = detail::WorldImpl::ProxyOf(body);
    return b ? b->principal : btTransform::getIdentity();
}

Rigidbody* RigidbodyOf(const btCollisionObject* object) {
    detail::BodyProxy* b = detail::WorldImpl::BodyOf(object);
    return b ? b->component : nullptr;
}

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    detail::ColliderProxy* c = detail::WorldImpl::ColliderOf(object, childIndex);
    // A retired proxy can still be found through the Bullet object, but it is reported as no
    // collider.
    return c && !c->retired ? c->component : nullptr;
}

}  // namespace engine::bullet
