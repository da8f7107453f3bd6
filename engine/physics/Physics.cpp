/*
 * Forwards static physics calls to the PhysicsWorld of the engine that is current at the time of
 * the call. Each function fetches the world through World(), which looks it up anew and logs its
 * absence once; nothing is cached, so a change of engine takes effect with the next call. With no
 * world, setters do nothing and the others return zero, false or an empty list.
 */
#include "engine/physics/Physics.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool g_reported = false;
// Clears the flag with the rest of the process state, so a later missing world is logged again.
const ProcessStateReset kReset{"Physics", [] { g_reported = false; }};

PhysicsWorld* World() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w && !g_reported) Log::Error("Physics: the engine has no physics module (engine::PhysicsWorld)");
    // Set after the test above, which has to see the old value for the first failure to be logged.
    if (!w) g_reported = true;
    return w;
}

}  // namespace

Vector3 Physics::Gravity() {
    PhysicsWorld* w = World();
    return w ? w->Gravity() : Vector3::Zero;
}

void Physics::SetGravity(Vector3 gravity) {
    if (PhysicsWorld* w = World()) w->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

// False can mean that the layers collide or that there is no world.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = World();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    // The && stops the call when there is no world, so hit is then left as the caller passed it.
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit* hit, uint32_t layerMask,
                       QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w && w->Linecast(start, end, hit, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w ? w->OverlapBox(center, halfExtents, orientation, layerMask, triggers) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w ? w->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w ? w->BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers)
             : std::vector<RaycastHit>{};
}

}  // namespace engine
