#include "engine/physics/detail/CenterOfMassOverride.h"

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

bool CenterOfMassAt(const BodyProxy& body, const btVector3& localPoint) {
    return (body.principal.getOrigin() - localPoint).length2() < btScalar(1e-10);
}

void ApplyCenterOfMass(BodyProxy& b, const btVector3& localPoint) {
    btRigidBody& body = *b.body;
    const btTransform oldPrincipal = b.principal;
    // Keep the principal axes' orientation; only the origin moves.
    const btTransform newPrincipal(oldPrincipal.getRotation(), localPoint);
    // Shape frames: child-in-old-principal -> child-in-new-principal.
    const btTransform toNew = newPrincipal.inverse() * oldPrincipal;

    auto compound = std::make_unique<btCompoundShape>(false);
    btCollisionShape* current = body.getCollisionShape();
    if (current && current->isCompound()) {
        auto* old = static_cast<btCompoundShape*>(current);
        for (int i = 0; i < old->getNumChildShapes(); ++i)
            compound->addChildShape(toNew * old->getChildTransform(i), old->getChildShape(i));
    } else if (current) {
        compound->addChildShape(toNew, current);
    }

    // Parallel-axis rule in the principal frame (the axes did not turn).
    const btVector3 d = oldPrincipal.inverse() * localPoint;
    const btScalar mass = body.getInvMass() > 0 ? btScalar(1) / body.getInvMass() : btScalar(0);
    const btVector3 inv = body.getInvInertiaDiagLocal();
    btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
    inertia +=
        btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(), d.x() * d.x() + d.y() * d.y()) * mass;

    const btVector3 linear = body.getLinearVelocity();
    const btVector3 angular = body.getAngularVelocity();
    body.setCollisionShape(compound.get());
    b.compound = std::move(compound);  // after the body let go of the old one
    b.principal = newPrincipal;
    b.inversePrincipal = newPrincipal.inverse();
    b.principalIsIdentity = false;
    if (mass > 0) body.setMassProps(mass, inertia);
    body.setCenterOfMassTransform(PoseOf(b.owner->GetTransform()) * newPrincipal);
    body.updateInertiaTensor();
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    b.writeRevision = b.owner->GetTransform().Revision();
    btDiscreteDynamicsWorld& world = b.world->World();
    if (body.getBroadphaseHandle()) {
        // The contact algorithms depend on the shape; start every pair of this body afresh.
        world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(),
                                                                              world.getDispatcher());
        world.updateSingleAabb(&body);
    }
    body.activate(true);
    // Joint frames depend on the centre of mass: they start again at the next sync.
    for (JointProxy* j : std::vector<JointProxy*>(b.joints)) b.world->RestartJoint(*j);
}

}  // namespace engine::detail
