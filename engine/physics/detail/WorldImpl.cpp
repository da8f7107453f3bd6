#include "engine/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"

namespace engine::detail {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Two default materials multiply to the default friction under Bullet's own rule, so bodies
// without special materials need no per-contact callback.
const btScalar kDefaultObjectFriction = std::sqrt(btScalar(PhysicsMaterial{}.friction));

constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMovingMask = btBroadphaseProxy::AllFilter;

float CombineValues(float a, float b, PhysicsCombine ra, PhysicsCombine rb) {
    switch (std::max(ra, rb)) {
        case PhysicsCombine::Average: return (a + b) * 0.5f;
        case PhysicsCombine::Minimum: return std::min(a, b);
        case PhysicsCombine::Multiply: return a * b;
        case PhysicsCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

ColliderProxy* ColliderOfWrapper(const btCollisionObjectWrapper* w, int index) {
    if (!w) return nullptr;
    if (ColliderProxy* c = WorldImpl::ColliderOfShape(w->getCollisionShape())) return c;
    return WorldImpl::ColliderOf(w->getCollisionObject(), index);
}

// Per-contact friction and bounce for colliders with materials other than the default.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
    ColliderProxy* c0 = ColliderOfWrapper(w0, index0);
    ColliderProxy* c1 = ColliderOfWrapper(w1, index1);
    if (!c0 && !c1) return true;
    const PhysicsMaterial m0 = c0 && c0->component ? c0->component->GetMaterial() : PhysicsMaterial{};
    const PhysicsMaterial m1 = c1 && c1->component ? c1->component->GetMaterial() : PhysicsMaterial{};
    cp.m_combinedFriction = CombineValues(m0.friction, m1.friction, m0.frictionCombine, m1.frictionCombine);
    cp.m_combinedRestitution = CombineValues(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    return true;
}

// The layer matrix for the colliders inside a body's compound, pair by pair.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    ColliderProxy* c0 = WorldImpl::ColliderOfShape(s0);
    ColliderProxy* c1 = WorldImpl::ColliderOfShape(s1);
    if (!c0 || !c1) return true;
    return c0->world->LayersCollide(c0->layer, c1->layer);
}

void FreeAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

// Bullet's narrow phase per broadphase pair, with our rules in front: sleeping pairs keep
// their contacts untouched; pairs that may not touch lose their contacts at once (a layer or
// kinematic change must not leave stale points for the solver). A pair with a trigger starts
// from an empty manifold every step: a persistent contact point only refreshes its depth along
// its own old normal, so a body sliding or teleported out of a trigger would keep a
// "penetrating" point for as long as the two bounding boxes overlap. Triggers have no contact
// response, so their points never reach the solver and clearing them changes no motion.
// Whether the body an object is, or rides on, is awake (a static object has none).
bool SideAwake(const btCollisionObject& o, int filter) {
    if (filter < 0) return false;
    if (filter & kFilterBody) return o.isActive();
    if (filter & kFilterRides) return static_cast<const ColliderProxy*>(o.getUserPointer())->body->body->isActive();
    return false;
}

// The dispatcher of a world knows its world, for the near callback.
class WorldDispatcher final : public btCollisionDispatcher {
public:
    WorldDispatcher(btCollisionConfiguration* config, WorldImpl& world) : btCollisionDispatcher(config), world(world) {}
    WorldImpl& world;
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->isActive() && !b->isActive()) return;  // asleep, as Bullet's own callback decides
    const int fa = WorldImpl::FilterOf(*a);
    const int fb = WorldImpl::FilterOf(*b);
    if (fa < 0 && fb < 0) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    WorldImpl& world = static_cast<WorldDispatcher&>(dispatcher).world;
    if (!SideAwake(*a, fa) && !SideAwake(*b, fb)) return;
    if (!world.PairAllowed(*a, fa, *b, fb)) {
        FreeAlgorithm(pair, dispatcher);
        return;
    }
    // As Bullet's default callback, without its "both inactive" test: a trigger riding an
    // awake body is not active itself.
    btCollisionObjectWrapper w0(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    const bool trigger = (fa >= 0 && (fa & kFilterTrigger)) || (fb >= 0 && (fb & kFilterTrigger));
    if (trigger) {
        btManifoldArray& manifolds = world.ManifoldScratch();
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    btManifoldResult result(&w0, &w1);
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

void InstallGlobalCallbacks() {
    // Process-wide hooks of Bullet. They act only on our own objects and shapes (tagged),
    // so a second world in the process (a benchmark baseline) is not affected.
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

template <class T>
void SwapErase(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
}

template <class T>
void SwapEraseIndexed(std::vector<T*>& v, T* item) {
    uint32_t i = item->index;
    v[i] = v.back();
    v[i]->index = i;
    v.pop_back();
}

// Exactly the same floats (operator== would take -0 for 0).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    const btScalar eps = btScalar(1e-6);
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    return std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - btScalar(1)) <= eps;
}

}  // namespace

// ---- construction ----

WorldImpl::WorldImpl(const PhysicsSettings& settings)
    : queriesHitTriggers(settings.queriesHitTriggers), gravity_(settings.gravity) {
    InstallGlobalCallbacks();
    for (auto& row : collisionMatrix_) row = 0xFFFFFFFFu;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<WorldDispatcher>(config_.get(), *this);
    dispatcher_->setNearCallback(&NearCallback);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(gravity_));
    // Static and sleeping objects keep their boxes; we update the ones we move ourselves.
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    emptyShape_ = std::make_unique<btCompoundShape>(false);
}

WorldImpl::~WorldImpl() {
    // Components normally leave before the module goes; whatever is left is let go here, and
    // the components are told so their destructors do not come back.
    for (JointProxy* j : joints_) {
        if (j->constraint) world_->removeConstraint(j->constraint.get());
        if (j->component) j->component->proxy_.value = nullptr;
        delete j;
    }
    for (ColliderProxy* p : colliders_) {
        if (p->object) world_->removeCollisionObject(p->object.get());
        if (p->component) p->component->proxy_.value = nullptr;
    }
    for (BodyProxy* b : bodies_) {
        world_->removeRigidBody(&*b->body);
        if (b->component) b->component->proxy_.value = nullptr;
    }
    for (ColliderProxy* p : colliders_) colliderRecords_.Free(p);
    for (ColliderProxy* p : retired_) colliderRecords_.Free(p);
    for (BodyProxy* b : bodies_) bodyRecords_.Free(b);
}

// ---- identity ----

BodyProxy* WorldImpl::ProxyOf(const Rigidbody& rb) { return rb.proxy_.value; }

int WorldImpl::ColliderCount() const {
    int n = 0;
    for (const ColliderProxy* p : colliders_)
        if (p->mode != ColliderProxy::Mode::Shapeless) ++n;
    return n;
}

// ---- settings ----

void WorldImpl::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("Layer collision: layers are 0..31, not " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        collisionMatrix_[a] |= 1u << b;
        collisionMatrix_[b] |= 1u << a;
    } else {
        collisionMatrix_[a] &= ~(1u << b);
        collisionMatrix_[b] &= ~(1u << a);
    }
    // Parts of compounds are filtered inside the compound's algorithm, which keeps contacts it
    // no longer visits; start every pair afresh.
    btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
    for (BodyProxy* body : bodies_)
        if (body->body->getBroadphaseHandle()) cache->cleanProxyFromPairs(body->body->getBroadphaseHandle(), dispatcher_.get());
}

void WorldImpl::SetGravity(Vector3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (BodyProxy* b : bodies_) ApplyBodySettings(*b);
}

PairSide PairSide::Of(const btCollisionObject* o) {
    PairSide s;
    s.object = o;
    const int tag = o->getUserIndex();
    if (tag == kBodyTag) {
        s.body = static_cast<BodyProxy*>(o->getUserPointer());
        s.world = s.body->world;
    } else if (tag == kColliderTag) {
        s.collider = static_cast<ColliderProxy*>(o->getUserPointer());
        s.body = s.collider->body;
        s.world = s.collider->world;
    }
    return s;
}

bool WorldImpl::PairAllowed(const btCollisionObject& a, int filterA, const btCollisionObject& b, int filterB) const {
    const int fa = filterA < 0 ? 0 : filterA;
    const int fb = filterB < 0 ? 0 : filterB;
    // Never a body with itself, nor a trigger with the body it rides on.
    const int bodyA = filterA < 0 ? 0 : a.getUserIndex3();
    const int bodyB = filterB < 0 ? 0 : b.getUserIndex3();
    if (bodyA != 0 && bodyA == bodyB) return false;
    if (!((fa | fb) & kFilterTrigger)) {
        // Something must be able to move in response.
        if (!((fa | fb) & kFilterDynamic)) return false;
    } else if (!((fa | fb) & (kFilterBody | kFilterRides))) {
        return false;  // a trigger needs a body on one side
    }
    if (!a.checkCollideWith(&b) || !b.checkCollideWith(&a)) return false;  // joined
    // Single shapes are filtered here; the parts of a compound pair by pair in its algorithm.
    if (!(fa & fb & kFilterLayerKnown)) return true;
    return LayersCollide((fa >> kFilterLayerShift) & 31, (fb >> kFilterLayerShift) & 31);
}

void WorldImpl::UpdateFilter(btCollisionObject& o) const {
    const PairSide s = PairSide::Of(&o);
    int filter = 0;
    if (!s.collider && s.body) {
        filter |= kFilterBody;
        if (!s.body->kinematic) filter |= kFilterDynamic;
    }
    if (s.collider && s.collider->mode == ColliderProxy::Mode::Trigger) {
        filter |= kFilterTrigger;
        if (s.body) filter |= kFilterRides;
    }
    if (const ColliderProxy* c = ColliderOfShape(o.getCollisionShape()))
        filter |= kFilterLayerKnown | ((c->layer & 31) << kFilterLayerShift);
    o.setUserIndex2(filter);
    o.setUserIndex3(s.body ? static_cast<int>(s.body->serial) : 0);
}

// ---- colliders ----

BodyProxy* WorldImpl::NearestBody(const SceneObject& o) const {
    for (const SceneObject* n = &o; n; n = n->Parent())
        if (Rigidbody* rb = n->GetComponent<Rigidbody>())
            if (rb->proxy_.value) return rb->proxy_.value;
    return nullptr;
}

void WorldImpl::AddCollider(Collider& c) {
    if (c.proxy_.value) return;
    ColliderProxy* p = colliderRecords_.Make();
    p->world = this;
    p->component = &c;
    p->owner = &c.Owner();
    p->serial = ++nextSerial_;
    p->index = static_cast<uint32_t>(colliders_.size());
    p->layer = p->owner->Layer();
    p->quiet = !c.Type().hasPhysicsCallbacks;
    p->handle = Ref<Collider>(&c);
    colliders_.push_back(p);
    c.proxy_.value = p;
    BodyProxy* body = NearestBody(*p->owner);
    BuildShapeFor(*p, c.IsTrigger() || body);
    Place(*p);
}

void WorldImpl::RemoveCollider(Collider& c) {
    if (ColliderProxy* p = c.proxy_.value) Retire(*p);
}

void WorldImpl::Retire(ColliderProxy& p) {
    Unplace(p);
    p.built = BuiltShape{};
    p.meshRef = nullptr;
    p.handle = nullptr;
    p.retired = true;
    if (p.component) p.component->proxy_.value = nullptr;
    p.component = nullptr;
    p.owner = nullptr;
    SwapEraseIndexed(colliders_, &p);
    retired_.push_back(&p);
}

void WorldImpl::BuildShapeFor(ColliderProxy& p, bool needConvex) {
    const ShapeDesc desc = p.component->Describe();
    const Vector3 scale = p.owner->GetTransform().LossyScale();
    p.built = BuiltShape{};  // out of use by now; its storage is reused
    p.built = BuildShape(desc, scale, needConvex, p.owner->Name(), p.shapeStorage);
    p.builtConvex = needConvex;
    p.scale = scale;
    p.fromMesh = desc.kind == ShapeDesc::Kind::Mesh;
    p.meshRef = Ref<Mesh>(const_cast<Mesh*>(desc.mesh));
    p.meshRevision = desc.mesh ? desc.mesh->Revision() : 0;
    p.customMaterial = !(p.component->GetMaterial() == PhysicsMaterial{});
    if (p.built.shape) {
        p.built.shape->setUserPointer(&p);
        p.built.shape->setUserIndex(kColliderTag);
    }
}

btTransform WorldImpl::ShapePoseInWorld(const ColliderProxy& p) const {
    return PoseOf(p.owner->GetTransform()) * btTransform(btQuaternion::getIdentity(), p.built.offset);
}

Bounds WorldImpl::ColliderBounds(const ColliderProxy& p) const {
    if (p.mode == ColliderProxy::Mode::Shapeless || !p.built.shape) return Bounds();
    btVector3 lo, hi;
    p.built.shape->getAabb(ShapePoseInWorld(p), lo, hi);
    Bounds b;
    b.SetMinMax(ToVector3(lo), ToVector3(hi));
    return b;
}

btTransform WorldImpl::ShapePoseInBody(const ColliderProxy& p, const BodyProxy& b) const {
    return PoseOf(b.owner->GetTransform()).inverse() * ShapePoseInWorld(p);
}

void WorldImpl::AddStaticObject(ColliderProxy& p) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.built.shape.get());
    object->setWorldTransform(ShapePoseInWorld(p));
    object->setUserPointer(&p);
    object->setUserIndex(kColliderTag);
    object->setFriction(kDefaultObjectFriction);
    object->setRestitution(0);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (p.mode == ColliderProxy::Mode::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (p.customMaterial) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object->setCollisionFlags(flags);
    UpdateFilter(*object);
    // Static objects read as inactive, so a pair of them and a sleeping body is skipped on
    // Bullet's own activity test; a trigger riding on a body reads as active instead, since
    // its body may be awake. (Static objects are never simulated either way.)
    const bool moving = p.body != nullptr;
    object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(object.get(), moving ? kMovingGroup : kStaticGroup, moving ? kMovingMask : kStaticMask);
    p.object = std::move(object);
}

void WorldImpl::Place(ColliderProxy& p) {
    p.revision = p.owner->GetTransform().Revision();
    BodyProxy* body = NearestBody(*p.owner);
    const bool trigger = p.component->IsTrigger();
    const bool needConvex = trigger || body;
    if (p.fromMesh && needConvex != p.builtConvex) BuildShapeFor(p, needConvex);
    p.body = nullptr;
    if (!p.built.shape) {
        p.mode = ColliderProxy::Mode::Shapeless;
        return;
    }
    if (body) {
        p.bodyOwner = body->owner != p.owner ? body->owner : nullptr;
        p.quietBody = body->quiet ? body->component : nullptr;
    }
    if (trigger) {
        p.mode = ColliderProxy::Mode::Trigger;
        p.body = body;
        p.objectHandle = Ref<SceneObject>(p.owner);
        AddStaticObject(p);
    } else if (body) {
        p.mode = ColliderProxy::Mode::Part;
        p.body = body;
        p.shapeInBody = ShapePoseInBody(p, *body);
        p.bodyHandle = Ref<Rigidbody>(body->component);
        p.objectHandle = Ref<SceneObject>(body->owner);
        body->parts.push_back(&p);
        RebuildBody(*body);
    } else {
        p.mode = ColliderProxy::Mode::Static;
        p.objectHandle = Ref<SceneObject>(p.owner);
        AddStaticObject(p);
    }
}

void WorldImpl::Unplace(ColliderProxy& p) {
    switch (p.mode) {
        case ColliderProxy::Mode::Shapeless:
            break;
        case ColliderProxy::Mode::Static:
        case ColliderProxy::Mode::Trigger:
            world_->removeCollisionObject(p.object.get());
            p.object.reset();
            break;
        case ColliderProxy::Mode::Part:
            SwapErase(p.body->parts, &p);
            RebuildBody(*p.body);
            break;
    }
    p.mode = ColliderProxy::Mode::Shapeless;
    p.body = nullptr;
    p.bodyOwner = nullptr;
    p.quietBody = nullptr;
    p.ownerListeners.Forget();
    p.bodyListeners.Forget();
    p.bodyHandle = nullptr;
    p.objectHandle = nullptr;
}

void WorldImpl::RebuildCollider(ColliderProxy& p) {
    Unplace(p);
    BuildShapeFor(p, p.component->IsTrigger() || NearestBody(*p.owner));
    Place(p);
}

void WorldImpl::MaterialChanged(ColliderProxy& p) {
    const bool custom = !(p.component->GetMaterial() == PhysicsMaterial{});
    if (custom == p.customMaterial) return;
    p.customMaterial = custom;
    if (p.object) {
        int flags = p.object->getCollisionFlags();
        p.object->setCollisionFlags(custom ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                                           : flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
    if (p.mode == ColliderProxy::Mode::Part) RebuildBody(*p.body);
}

void WorldImpl::ResolveSubtree(SceneObject& root) {
    std::vector<SceneObject*> stack{&root};
    std::vector<Collider*> found;
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (Collider* c : o->GetComponents<Collider>()) found.push_back(c);
        for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(o->GetChild(i));
    }
    for (Collider* c : found) {
        ColliderProxy* p = c->proxy_.value;
        if (!p) continue;
        if (!p->owner->ActiveInHierarchy() || !c->Enabled()) {
            Retire(*p);  // its OnDisable comes next and finds nothing left to do
            continue;
        }
        if (p->mode == ColliderProxy::Mode::Shapeless) continue;
        BodyProxy* nearest = NearestBody(*p->owner);
        const bool placedRight = p->mode == ColliderProxy::Mode::Static ? nearest == nullptr : p->body == nearest;
        if (placedRight) continue;
        Unplace(*p);
        Place(*p);
    }
}

// ---- bodies ----

void WorldImpl::AddBody(Rigidbody& rb) {
    if (rb.proxy_.value) return;
    BodyProxy* b = bodyRecords_.Make();
    b->world = this;
    b->component = &rb;
    b->owner = &rb.Owner();
    b->kinematic = rb.kinematic_;
    b->quiet = !rb.Type().hasPhysicsCallbacks;
    b->index = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(b);
    rb.proxy_.value = b;

    // Added as a dynamic body so that Bullet lists it among the bodies it integrates; a
    // kinematic one is switched over right after.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, emptyShape_.get(), btVector3(1, 1, 1));
    b->body.emplace(info);
    b->body->setUserPointer(b);
    b->body->setUserIndex(kBodyTag);
    b->serial = ++nextBodySerial_;
    UpdateFilter(*b->body);
    b->body->setFriction(kDefaultObjectFriction);
    b->body->setRestitution(0);
    b->body->setWorldTransform(PoseOf(b->owner->GetTransform()));
    world_->addRigidBody(&*b->body, kMovingGroup, kMovingMask);
    if (b->kinematic) {
        b->body->setCollisionFlags(b->body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    ResolveSubtree(*b->owner);
    RebuildBody(*b);
    ApplyBodySettings(*b);
    if (!b->kinematic) {
        b->body->setLinearVelocity(ToBt(rb.velocity_));
        b->body->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    b->writeRevision = b->owner->GetTransform().Revision();
    matchedClock_ = UINT64_MAX;  // the next sync looks at where the new body sits
    TryStartJoints();
}

void WorldImpl::RemoveBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_.value;
    if (!b) return;
    rb.velocity_ = ToVector3(b->body->getLinearVelocity());
    rb.angularVelocity_ = ToVector3(b->body->getAngularVelocity());
    rb.proxy_.value = nullptr;
    b->dying = true;
    std::vector<JointProxy*> joints = b->joints;
    for (JointProxy* j : joints) StopJoint(*j);
    world_->removeRigidBody(&*b->body);
    // Its colliders go to the next body up, become static, or leave with their object.
    ResolveSubtree(*b->owner);
    for (ColliderProxy* p : std::vector<ColliderProxy*>(b->parts)) {
        Unplace(*p);  // a part not below the object any more (moved away this frame)
        Place(*p);
    }
    SwapErase(rebuildQueue_, b);
    SwapEraseIndexed(bodies_, b);
    bodyRecords_.Free(b);
}

void WorldImpl::RebuildBody(BodyProxy& b) {
    if (b.dying) return;
    Rigidbody& rb = *b.component;
    btRigidBody& body = *b.body;
    const size_t n = b.parts.size();

    btCollisionShape* shape = emptyShape_.get();
    btTransform principal = btTransform::getIdentity();
    btScalar mass = rb.mass_;
    btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube when there is no shape at all
    std::unique_ptr<btCompoundShape> compound;
    bool custom = false;
    if (n == 1) {
        ColliderProxy& p = *b.parts[0];
        shape = p.built.shape.get();
        principal = p.shapeInBody;
        shape->calculateLocalInertia(mass, inertia);
        custom = p.customMaterial;
    } else if (n > 1) {
        // The mass is shared by volume; the compound finds the centre and principal axes.
        std::vector<btScalar> masses(n);
        btScalar total = 0;
        for (ColliderProxy* p : b.parts) total += std::max(btScalar(p->built.volume), btScalar(1e-9));
        compound = std::make_unique<btCompoundShape>(n > 8, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i) {
            ColliderProxy& p = *b.parts[i];
            masses[i] = mass * std::max(btScalar(p.built.volume), btScalar(1e-9)) / total;
            compound->addChildShape(p.shapeInBody, p.built.shape.get());
            custom = custom || p.customMaterial;
        }
        compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        const btTransform toPrincipal = principal.inverse();
        for (size_t i = 0; i < n; ++i)
            compound->updateChildTransform(static_cast<int>(i), toPrincipal * b.parts[i]->shapeInBody, false);
        compound->recalculateLocalAabb();
        shape = compound.get();
    }
    const bool usable = std::isfinite(inertia.x()) && std::isfinite(inertia.y()) && std::isfinite(inertia.z()) &&
                        inertia.x() >= 0 && inertia.y() >= 0 && inertia.z() >= 0;
    if (!usable) inertia = btVector3(mass / 6, mass / 6, mass / 6);

    body.setCollisionShape(shape);
    b.compound = std::move(compound);  // after the body let go of the old one
    b.principal = principal;
    b.inversePrincipal = principal.inverse();
    b.principalIsIdentity = principal.getOrigin().isZero() && principal.getRotation() == btQuaternion::getIdentity();
    if (b.kinematic)
        body.setMassProps(0, btVector3(0, 0, 0));
    else
        body.setMassProps(mass, inertia);
    const int flags = body.getCollisionFlags();
    body.setCollisionFlags(custom ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK
                                  : flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    body.setCenterOfMassTransform(PoseOf(b.owner->GetTransform()) * principal);
    body.updateInertiaTensor();
    b.writeRevision = b.owner->GetTransform().Revision();
    if (body.getBroadphaseHandle()) {
        // The contact algorithms depend on the shape; start every pair of this body afresh.
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), dispatcher_.get());
        world_->updateSingleAabb(&body);
    }
    body.activate(true);
    UpdateFilter(body);
    for (JointProxy* j : std::vector<JointProxy*>(b.joints)) StopJoint(*j);  // frames depend on the centre of mass
    if (rb.hasCustomCenterOfMass_) MoveCenterOfMass(b, ToBt(rb.customCenterOfMass_));
}

bool WorldImpl::CenterOfMassAt(const BodyProxy& b, const btVector3& localPoint) {
    return (b.principal.getOrigin() - localPoint).length2() < btScalar(1e-10);
}

void WorldImpl::MoveCenterOfMass(BodyProxy& b, const btVector3& localPoint) {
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
    UpdateFilter(body);
    if (mass > 0) body.setMassProps(mass, inertia);
    body.setCenterOfMassTransform(PoseOf(b.owner->GetTransform()) * newPrincipal);
    body.updateInertiaTensor();
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    b.writeRevision = b.owner->GetTransform().Revision();
    if (body.getBroadphaseHandle()) {
        // The contact algorithms depend on the shape; start every pair of this body afresh.
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), dispatcher_.get());
        world_->updateSingleAabb(&body);
    }
    body.activate(true);
    // Joint frames depend on the centre of mass: they start again from the new one.
    for (JointProxy* j : std::vector<JointProxy*>(b.joints)) RestartJoint(*j);
}

void WorldImpl::ApplyBodySettings(BodyProxy& b) {
    Rigidbody& rb = *b.component;
    btRigidBody& body = *b.body;
    auto damping = [](float d) { return btScalar(std::clamp(1.0f - std::exp(-d), 0.0f, 1.0f)); };
    body.setDamping(damping(rb.drag_), damping(rb.angularDrag_));
    auto axis = [&](RigidbodyConstraints c) { return HasConstraint(rb.constraints_, c) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX), axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX), axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
    const btScalar speed = std::sqrt(btScalar(2) * rb.sleepThreshold_);
    body.setSleepingThresholds(speed, speed);
    if (rb.useGravity_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity_));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const bool neverSleep = b.kinematic || rb.sleepThreshold_ <= 0;
    if (neverSleep)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
}

void WorldImpl::KinematicChanged(BodyProxy& b) {
    btRigidBody& body = *b.body;
    b.kinematic = b.component->kinematic_;
    const int flags = body.getCollisionFlags();
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Also resets the interpolation pose, so a kinematic body starts without a made-up velocity.
    RebuildBody(b);
    ApplyBodySettings(b);
}

// ---- joints ----

void WorldImpl::AddJoint(Joint& j) {
    if (j.proxy_.value) return;
    auto* p = new JointProxy;
    p->world = this;
    p->component = &j;
    p->owner = &j.Owner();
    p->index = static_cast<uint32_t>(joints_.size());
    joints_.push_back(p);
    j.proxy_.value = p;
    waitingJoints_.push_back(p);
    TryStartJoints();
}

void WorldImpl::RemoveJoint(Joint& j) {
    JointProxy* p = j.proxy_.value;
    if (!p) return;
    StopJoint(*p);
    SwapErase(waitingJoints_, p);
    j.proxy_.value = nullptr;
    SwapEraseIndexed(joints_, p);
    delete p;
}

void WorldImpl::RestartJoint(JointProxy& j) {
    StopJoint(j);
    TryStartJoints();
}

void WorldImpl::StopJoint(JointProxy& j) {
    if (!j.constraint) return;
    world_->removeConstraint(j.constraint.get());
    if (j.a) {
        SwapErase(j.a->joints, &j);
        j.a->body->activate(true);
    }
    if (j.b) {
        SwapErase(j.b->joints, &j);
        j.b->body->activate(true);
    }
    j.constraint.reset();
    j.a = j.b = nullptr;
    j.feedback = btJointFeedback{};
    if (!j.broken) waitingJoints_.push_back(&j);
}

void WorldImpl::TryStartJoints() {
    if (waitingJoints_.empty()) return;
    std::vector<JointProxy*> waiting;
    waiting.swap(waitingJoints_);
    for (JointProxy* j : waiting) {
        StartJoint(*j);
        if (!j->constraint && !j->broken) waitingJoints_.push_back(j);
    }
}

void WorldImpl::StartJoint(JointProxy& j) {
    if (j.constraint || j.broken) return;
    Joint& joint = *j.component;
    Rigidbody* own = j.owner->GetComponent<Rigidbody>();
    BodyProxy* a = own ? own->proxy_.value : nullptr;
    if (!a) return;
    BodyProxy* b = nullptr;
    if (joint.connectedSet_) {
        Rigidbody* other = joint.connected_.Get();
        b = other ? other->proxy_.value : nullptr;
        if (!b) return;
        if (b == a) {
            if (!j.reportedSelf) Log::Error("A joint cannot connect a body to itself", j.owner->Name());
            j.reportedSelf = true;
            return;
        }
    }
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    // Anchored at the own centre of mass, so the torque it reports is the turning load only.
    const btTransform frameA = btTransform::getIdentity();
    const btTransform frameB = (b ? bodyB.getCenterOfMassTransform().inverse() : btTransform::getIdentity()) *
                               a->body->getCenterOfMassTransform();
    auto constraint = std::make_unique<btFixedConstraint>(*a->body, bodyB, frameA, frameB);
    constraint->setJointFeedback(&j.feedback);
    constraint->enableFeedback(true);
    world_->addConstraint(constraint.get(), !joint.enableCollision_);
    j.constraint = std::move(constraint);
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    a->body->activate(true);
    if (b) {
        b->joints.push_back(&j);
        b->body->activate(true);
    }
}

void WorldImpl::BreakJoints() {
    struct Broken {
        Ref<Joint> joint;
        float force;
    };
    std::vector<Broken> broken;
    for (JointProxy* j : joints_) {
        if (!j->constraint) continue;
        const Joint& c = *j->component;
        if (!std::isfinite(c.breakForce_) && !std::isfinite(c.breakTorque_)) continue;
        if (!Awake(j->a) && !Awake(j->b)) continue;  // not solved this step
        const float force = j->feedback.m_appliedForceBodyA.length();
        const float torque = j->feedback.m_appliedTorqueBodyA.length();
        if (force > c.breakForce_)
            broken.push_back({Ref<Joint>(j->component), force});
        else if (torque > c.breakTorque_)
            broken.push_back({Ref<Joint>(j->component), torque});
    }
    for (auto& [ref, force] : broken) {
        Joint* joint = ref.Get();
        if (!joint || !joint->proxy_.value) continue;
        JointProxy& j = *joint->proxy_.value;
        j.broken = true;
        StopJoint(j);
        SceneObject& owner = joint->Owner();
        std::vector<Ref<Component>> components;
        for (int i = 0; i < owner.ComponentCount(); ++i) components.emplace_back(owner.GetComponentAt(i));
        for (auto& cref : components) {
            Component* c = cref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            const float reported = force;
            Lifecycle::Guarded(*c, "OnJointBreak", [&] { c->OnJointBreak(reported); });
        }
        if (Joint* still = ref.Get()) Engine::Current().DestroyImmediate(*still);
    }
}

// ---- sync ----

void WorldImpl::TeleportBody(BodyProxy& b) {
    btRigidBody& body = *b.body;
    const btTransform pose = PoseOf(b.owner->GetTransform()) * b.principal;
    if (b.kinematic) {
        // Bullet derives the push velocity from the previous pose to this one.
        body.setWorldTransform(pose);
    } else {
        body.setCenterOfMassTransform(pose);
    }
    body.activate(true);
    if (body.getBroadphaseHandle()) world_->updateSingleAabb(&body);
}

void WorldImpl::SyncBody(BodyProxy& b, uint64_t revision) {
    TeleportBody(b);
    b.writeRevision = revision;
}

void WorldImpl::SyncCollider(ColliderProxy& p) {
    const int layer = p.owner->Layer();
    if (layer != p.layer) {
        p.layer = layer;
        btCollisionObject* o = p.mode == ColliderProxy::Mode::Part ? &*p.body->body : p.object.get();
        if (o) UpdateFilter(*o);
        if (o && o->getBroadphaseHandle())
            broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), dispatcher_.get());
    }
    if (p.fromMesh) {
        auto* mesh = static_cast<MeshCollider*>(p.component)->SharedMesh();
        if (!(Ref<Mesh>(mesh) == p.meshRef) || (mesh && mesh->Revision() != p.meshRevision)) {
            RebuildCollider(p);
            return;
        }
    }
    const Transform& t = p.owner->GetTransform();
    switch (p.mode) {
        case ColliderProxy::Mode::Shapeless:
            return;
        case ColliderProxy::Mode::Part: {
            BodyProxy& b = *p.body;
            const bool moved = p.owner == b.owner ? b.writeRevision != b.syncBase : t.Revision() > b.syncBase;
            if (!moved) return;
            if (NearestBody(*p.owner) != &b || !(t.LossyScale() == p.scale)) {
                RebuildCollider(p);
                return;
            }
            if (p.owner == b.owner) return;
            const btTransform pose = ShapePoseInBody(p, b);
            if (SamePose(pose, p.shapeInBody)) return;
            p.shapeInBody = pose;
            if (!b.rebuildPending) rebuildQueue_.push_back(&b);
            b.rebuildPending = true;
            return;
        }
        case ColliderProxy::Mode::Static:
        case ColliderProxy::Mode::Trigger: {
            const uint64_t revision = t.Revision();
            if (revision == p.revision) return;
            p.revision = revision;
            BodyProxy* nearest = NearestBody(*p.owner);
            const bool placedRight = p.mode == ColliderProxy::Mode::Static ? nearest == nullptr : nearest == p.body;
            if (!placedRight || !(t.LossyScale() == p.scale)) {
                RebuildCollider(p);
                return;
            }
            p.object->setWorldTransform(ShapePoseInWorld(p));
            world_->updateSingleAabb(p.object.get());
            return;
        }
    }
}

void WorldImpl::Sync(bool beforeStep) {
    // No transform edited since every body's revision last matched: none to read.
    const bool noEdits = Transform::RevisionClock() == matchedClock_;
    if (!noEdits) bodyBelowAnother_ = false;
    for (BodyProxy* b : bodies_) {
        if (beforeStep) {
            // Pre-step velocities give contacts their closing velocity.
            const btRigidBody& body = *b->body;
            b->activeBefore = body.isActive();
            if (b->activeBefore) {
                b->preLinear = ToVector3(body.getLinearVelocity());
                b->preAngular = ToVector3(body.getAngularVelocity());
            }
        }
        b->syncBase = b->writeRevision;
        b->ownerLayer = b->owner->Layer();
        if (noEdits) continue;
        bodyBelowAnother_ = bodyBelowAnother_ || b->owner->Parent();
        const uint64_t revision = b->owner->GetTransform().Revision();
        if (revision != b->writeRevision) SyncBody(*b, revision);
    }
    matchedClock_ = Transform::RevisionClock();
    // RebuildCollider keeps the record in place, so walking by index stays valid.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderProxy& p = *colliders_[i];
        // Most colliders are plain parts on their body's own object, which the body's sync
        // has covered: nothing to do unless the body was moved by code or the layer changed.
        if (p.mode == ColliderProxy::Mode::Part && !p.fromMesh && p.owner == p.body->owner &&
            p.body->writeRevision == p.body->syncBase && p.body->ownerLayer == p.layer)
            continue;
        SyncCollider(p);
    }
    std::vector<BodyProxy*> queue;
    queue.swap(rebuildQueue_);
    for (BodyProxy* b : queue) {
        b->rebuildPending = false;
        RebuildBody(*b);
    }
    TryStartJoints();
}

// ---- step ----

void WorldImpl::WriteBack() {
    awakeBodies_ = 0;
    // Writing bodies that are all roots moves no other body's transform: the revisions still
    // match afterwards, unless something else was edited since the sync.
    const bool matched = Transform::RevisionClock() == matchedClock_ && !bodyBelowAnother_;
    for (BodyProxy* b : bodies_) {
        const btRigidBody& body = *b->body;
        const bool active = body.isActive();
        awakeBodies_ += active ? 1 : 0;
        // A body that fell asleep in this step still moved in it.
        if (b->kinematic || (!b->activeBefore && !active)) continue;
        const btTransform& centre = body.getCenterOfMassTransform();
        const btTransform pose = b->principalIsIdentity ? centre : centre * b->inversePrincipal;
        Transform& t = b->owner->GetTransform();
        const Vector3 position = ToVector3(pose.getOrigin());
        const Quaternion rotation = ToQuaternion(pose.getRotation());
        if (b->owner->Parent()) {
            t.SetPositionAndRotation(position, rotation);
        } else {
            // What SetPositionAndRotation does for an object without a parent, minus its two
            // parent look-ups: write-back runs for every awake body every step. A resting body's
            // position often comes out the same to the bit; it is then left alone.
            if (!SameBits(t.LocalPosition(), position)) t.SetLocalPosition(position);
            t.SetLocalRotation(rotation);
        }
        b->writeRevision = t.Revision();
    }
    matchedClock_ = matched ? Transform::RevisionClock() : UINT64_MAX;
}

void WorldImpl::Step(float dt) {
    if (stepping_) return;
    stepping_ = true;
    const auto t0 = Clock::now();
    SweepRetired();
    Sync(true);
    const auto t1 = Clock::now();
    world_->stepSimulation(dt, 0, dt);
    ++stepSerial_;
    aabbsStale_ = true;
    const auto t2 = Clock::now();
    WriteBack();
    const auto t3 = Clock::now();
    BreakJoints();
    const auto t4 = Clock::now();
    // With every body asleep no manifold has an awake side: nothing to match.
    if (awakeBodies_ > 0) {
        CollectContacts();
    } else {
        events_.clear();
    }
    SweepPairs();
    const auto t5 = Clock::now();
    Deliver();
    const auto t6 = Clock::now();
    timings_ = PhysicsStepTimings{Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3),
                                  Seconds(t3, t4), Seconds(t4, t5), Seconds(t5, t6)};
    stepping_ = false;
}

void WorldImpl::EndFrame() { SweepRetired(); }

}  // namespace engine::detail
