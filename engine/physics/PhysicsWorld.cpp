/*
 * Presents the simulation held in WorldImpl as an engine module. Step and frame calls, settings
 * and queries pass to impl_, some of them after checks or conversion to Bullet types done here.
 * Colliders and joints call CurrentWorldOrReport when enabled to get the current engine's
 * WorldImpl, while the static Physics calls come in through Current().
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace {
bool g_reportedMissing = false;
const ProcessStateReset kReset{"PhysicsWorld", [] { g_reportedMissing = false; }};
}  // namespace

namespace detail {
// Collider.cpp and Joint.cpp declare this function themselves, so a change of signature must be
// made there too. Null makes their OnEnable skip registration, and the one message carries the
// name of the first object that found no world.
WorldImpl* CurrentWorldOrReport(std::string_view context) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) return &w->Impl();
    if (!g_reportedMissing)
        Log::Error("Physics components need the physics module: engine.AddModule<engine::PhysicsWorld>()", context);
    g_reportedMissing = true;
    return nullptr;
}
}  // namespace detail

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<detail::WorldImpl>(settings)) {}

// Defaulted here because unique_ptr needs the full WorldImpl to delete it, and the header only
// declares the class.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float fixedDeltaSeconds) { impl_->Step(fixedDeltaSeconds); }
void PhysicsWorld::EndFrame() { impl_->EndFrame(); }

Vector3 PhysicsWorld::Gravity() const { return impl_->Gravity(); }

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("Gravity must be a finite vector");
        return;
    }
    impl_->SetGravity(gravity);
}

bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The inner matrix answers whether layers collide, the opposite of ignore, hence the negation
    // here and in the getter.
    impl_->SetLayersCollide(layerA, layerB, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // An index outside 0..31 reads as not ignored and does not reach the matrix.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !impl_->LayersCollide(layerA, layerB);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    return impl_->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, RaycastHit* hit, uint32_t layerMask,
                            QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    // The segment's length is the limit: from (0,0,0) to (3,0,4) the ray runs 5 metres along the
    // unnormalised d.
    return impl_->Raycast(start, d, hit, d.Magnitude(), layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Negative extents lose their sign and tiny ones grow to 0.0001: (-2, 0, 1) becomes (2,
    // 0.0001, 1). The extent must stay the first argument of std::max: max(NaN, 1e-4) returns NaN,
    // which the check below rejects, while the reverse order would hide it.
    const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                         std::max(std::fabs(halfExtents.z), 1e-4f));
    if (!std::isfinite(half.x()) || !std::isfinite(half.y()) || !std::isfinite(half.z())) return {};
    btBoxShape box(half);
    return impl_->Overlap(box, btTransform(detail::ToBt(Quaternion::Normalize(orientation)), detail::ToBt(center)),
                          layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    // A negative radius is refused, unlike a negative box extent; a radius of 0 passes and becomes
    // 0.0001.
    if (!std::isfinite(radius) || radius < 0) return {};
    btSphereShape sphere(std::max(radius, 1e-4f));
    return impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), detail::ToBt(center)), layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                                 Quaternion orientation, float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    return impl_->BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

int PhysicsWorld::BodyCount() const { return impl_->BodyCount(); }
int PhysicsWorld::ColliderCount() const { return impl_->ColliderCount(); }
int PhysicsWorld::JointCount() const { return impl_->JointCount(); }
const PhysicsStepTimings& PhysicsWorld::LastStepTimings() const { return impl_->Timings(); }

// ---- hits ----

Rigidbody* RaycastHit::GetRigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
// Owner() gives a reference, so the result is null only without a collider.
SceneObject* RaycastHit::GetObject() const { return collider ? &collider->Owner() : nullptr; }

}  // namespace engine
