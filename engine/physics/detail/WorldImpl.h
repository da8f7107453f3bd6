#pragma once
// Private to engine/physics (and BulletInterop.h): the Bullet world and the records that tie
// its objects to our components.
//
// Representation. A static collider and a trigger each get their own btCollisionObject. A
// Rigidbody gets a btRigidBody whose shape is the one shape of its only collider, a compound
// of its colliders' shapes, or an empty compound; the body's frame is the centre-of-mass
// frame (`principal`, in the object's frame), so object pose = body pose * principal⁻¹.
// Triggers never sit in a body's compound: they ride along as objects of their own and are
// moved to their transform before each step.
//
// Identity. Bullet objects and shapes carry their record in the user pointer, marked by a
// user index, so contacts and query hits lead back to colliders. Collider records live until
// the next sweep after their collider leaves (`retired`), because contact pairs and pending
// events may still name them; body and joint records go at once.
//
// Identity also lives in the objects' other user indices: a filter word for the near callback
// and the serial of the body an object is or rides on (UpdateFilter).
//
// Cost. Every fixed step walks the bodies twice (sync, write-back) and the touching
// manifolds once; the records keep the fields those walks read in their first cache line, a
// manifold that stands for the same two colliders as in the last step leads to them and to
// their pair without a lookup, and who listens is remembered per collider for as long as the
// objects' components provably stay the same (see Contacts.cpp and ListenerList.h). The
// engine README's physics page lists what a step does beyond Bullet's own work.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ListenerList.h"
#include "engine/physics/detail/RecordPool.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace engine::detail {

inline constexpr int kBodyTag = 0x5A454D42;      ///< user index of our btRigidBody objects
inline constexpr int kColliderTag = 0x5A454D43;  ///< user index of our collider objects and shapes

// What the near callback needs to know about one of our objects, packed into its second user
// index (its third holds the serial of the body it is or rides on, 0 for none), so a pair is
// judged without reaching the records. WorldImpl::UpdateFilter keeps it current.
inline constexpr int kFilterBody = 1 << 0;        ///< a body object
inline constexpr int kFilterDynamic = 1 << 1;     ///< a body object that is not kinematic
inline constexpr int kFilterRides = 1 << 2;       ///< a trigger riding on a body
inline constexpr int kFilterTrigger = 1 << 3;     ///< a trigger
inline constexpr int kFilterLayerKnown = 1 << 4;  ///< the object's one shape is a collider's, on this layer:
inline constexpr int kFilterLayerShift = 8;

struct BodyProxy;
struct JointProxy;

// Records are cache-line aligned and keep what every step reads (sync, contacts) in their
// first line: the step's own walks over them should not push Bullet's data out of the cache.
struct alignas(64) ColliderProxy {
    enum class Mode : uint8_t {
        Shapeless,  ///< enabled, but there is nothing to build (no mesh yet)
        Static,     ///< own static object
        Trigger,    ///< own object with no contact response, riding on `body` if set
        Part,       ///< a shape of `body`
    };

    Collider* component = nullptr;  ///< valid while not retired
    SceneObject* owner = nullptr;   ///< valid while not retired
    BodyProxy* body = nullptr;      ///< Part: its body; Trigger: the body it rides on
    SceneObject* bodyOwner = nullptr;      ///< the body's object when it is not `owner` (it hears too)
    const Component* quietBody = nullptr;  ///< the body's component when it takes no physics callback
    uint64_t listenStep = 0;        ///< step `listens` was worked out for
    int layer = 0;
    uint32_t serial = 0;    ///< unique per record, orders contact pairs
    Mode mode = Mode::Shapeless;
    bool listens = false;   ///< an object hearing about its contacts could react
    bool retired = false;
    bool fromMesh = false;  ///< a MeshCollider: its mesh is watched for changes
    bool quiet = true;      ///< the collider's own type takes no physics callback
    // ---- first line ends here ----
    uint64_t revision = 0;  ///< owner transform revision the placement reflects (static, trigger)
    uint32_t index = 0;     ///< slot in WorldImpl::colliders_
    WorldImpl* world = nullptr;
    ShapeStorage shapeStorage;  ///< `built`'s shape when it is a box, sphere or capsule
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object;  ///< Static and Trigger
    btTransform shapeInBody = btTransform::getIdentity();  ///< Part: shape frame in the body object's frame
    bool builtConvex = false;  ///< the shape was built for a body or a trigger
    bool customMaterial = false;
    Vector3 scale;          ///< lossy scale the shape was built at
    Ref<Mesh> meshRef;      ///< mesh the shape was built from
    uint64_t meshRevision = 0;
    // Who hears about this collider's contacts: on its object, and on its body's object.
    ListenerList ownerListeners;
    ListenerList bodyListeners;
    // Handles collision records name this collider by (made once, not per contact).
    Ref<Collider> handle;
    Ref<Rigidbody> bodyHandle;      ///< Part: its body's component
    Ref<SceneObject> objectHandle;  ///< what was hit: the body's object for a Part, else the owner
};

struct alignas(64) BodyProxy {
    SceneObject* owner = nullptr;
    uint64_t writeRevision = 0;  ///< transform revision after our last write or read
    uint64_t syncBase = 0;       ///< writeRevision before this sync (parts compare with it)
    Vector3 preLinear;           ///< velocities when the step began, for closing velocities
    Vector3 preAngular;
    bool kinematic = false;
    bool activeBefore = false;    ///< awake when the step began
    bool principalIsIdentity = true;
    bool rebuildPending = false;  ///< a part moved relative to the body
    bool dying = false;           ///< leaving: its parts are being handed on
    bool quiet = true;            ///< the Rigidbody's type takes no physics callback
    int ownerLayer = 0;           ///< the owner's layer, read at each sync (its own parts compare with it)
    // ---- first line ends here ----
    uint32_t serial = 0;          ///< unique per record, never 0 (the objects' filter names it)
    Rigidbody* component = nullptr;
    uint32_t index = 0;           ///< slot in WorldImpl::bodies_
    WorldImpl* world = nullptr;
    btTransform principal = btTransform::getIdentity();  ///< centre-of-mass frame in the object's frame
    btTransform inversePrincipal = btTransform::getIdentity();
    std::unique_ptr<btCompoundShape> compound;  ///< with two parts or more, or a moved centre of mass
    std::vector<ColliderProxy*> parts;
    std::vector<JointProxy*> joints;  ///< joints acting on this body (either side)
    std::optional<btRigidBody> body;  ///< kept in the record, so sync and write-back read one place
};

struct JointProxy {
    WorldImpl* world = nullptr;
    Joint* component = nullptr;
    SceneObject* owner = nullptr;
    BodyProxy* a = nullptr;  ///< own body while acting
    BodyProxy* b = nullptr;  ///< connected body while acting; nullptr with the world
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    bool broken = false;        ///< broke; waits for its component to be removed
    bool reportedSelf = false;  ///< "connected to itself" was logged
    uint32_t index = 0;  ///< slot in WorldImpl::joints_
};

/// One side of a broadphase pair, resolved once: its record and the body it belongs to.
struct PairSide {
    const btCollisionObject* object = nullptr;
    WorldImpl* world = nullptr;          ///< nullptr: not one of ours
    BodyProxy* body = nullptr;           ///< the body object itself, or the body a trigger rides on
    ColliderProxy* collider = nullptr;   ///< set for static and trigger objects
    static PairSide Of(const btCollisionObject* o);
};

class WorldImpl {
public:
    explicit WorldImpl(const PhysicsSettings& settings);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // ---- membership (called by the components) ----
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    /// Geometry, trigger flag or mesh changed: rebuild and place again.
    void RebuildCollider(ColliderProxy& p);
    void MaterialChanged(ColliderProxy& p);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    /// Drag, gravity, constraints, sleep threshold.
    void ApplyBodySettings(BodyProxy& b);
    void KinematicChanged(BodyProxy& b);
    /// Recomputes the body's shape, centre of mass and inertia from its parts, then moves the
    /// centre of mass where Rigidbody::SetCenterOfMass put it, if it did.
    void RebuildBody(BodyProxy& b);
    /// Moves the centre of mass to `localPoint` (object frame), keeping the shapes, the pose
    /// and the velocities where they are; the inertia follows by the parallel-axis rule on the
    /// principal axes. Joints on the body start again from the new frame.
    void MoveCenterOfMass(BodyProxy& b, const btVector3& localPoint);
    static bool CenterOfMassAt(const BodyProxy& b, const btVector3& localPoint);
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    /// Connected body or collision setting changed: stop acting; the next sync restarts it.
    void RestartJoint(JointProxy& j);

    // ---- frame ----
    void Step(float dt);
    void EndFrame();
    /// Pushes transform, scale, layer, mesh and hierarchy changes to Bullet.
    void Sync(bool beforeStep = false);

    // ---- queries (Queries.cpp) ----
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, uint32_t mask,
                 QueryTriggerInteraction triggers);
    std::vector<Collider*> Overlap(btConvexShape& shape, const btTransform& pose, uint32_t mask,
                                   QueryTriggerInteraction triggers);
    std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation,
                                       float maxDistance, uint32_t mask, QueryTriggerInteraction triggers);

    // ---- helpers shared by the parts of the module ----
    /// Our record behind a Bullet object, nullptr for a foreign one.
    static BodyProxy* BodyOf(const btCollisionObject* o) {
        return o && o->getUserIndex() == kBodyTag ? static_cast<BodyProxy*>(o->getUserPointer()) : nullptr;
    }
    static ColliderProxy* ColliderObjectOf(const btCollisionObject* o) {
        return o && o->getUserIndex() == kColliderTag ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
    }
    /// The collider behind a shape of an object; `child` is the compound child index, -1 if none.
    static ColliderProxy* ColliderOf(const btCollisionObject* o, int child) {
        if (!o) return nullptr;
        const btCollisionShape* s = o->getCollisionShape();
        if (s && s->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(s);
            if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
            s = compound->getChildShape(child);
        }
        return ColliderOfShape(s);
    }
    static ColliderProxy* ColliderOfShape(const btCollisionShape* s) {
        return s && s->getUserIndex() == kColliderTag ? static_cast<ColliderProxy*>(s->getUserPointer()) : nullptr;
    }
    static BodyProxy* ProxyOf(const Rigidbody& rb);
    /// Whether queries with these settings report this collider.
    bool QueryAccepts(const ColliderProxy* p, uint32_t mask, QueryTriggerInteraction triggers) const;
    bool LayersCollide(int a, int b) const { return (collisionMatrix_[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    void SetGravity(Vector3 g);
    Vector3 Gravity() const { return gravity_; }
    /// Whether two objects (and their colliders) may touch at all, from their filters
    /// (FilterOf: -1 for an object that is not ours).
    bool PairAllowed(const btCollisionObject& a, int filterA, const btCollisionObject& b, int filterB) const;
    static int FilterOf(const btCollisionObject& o) {
        const int tag = o.getUserIndex();
        return tag == kBodyTag || tag == kColliderTag ? o.getUserIndex2() : -1;
    }
    /// Works an object's filter out again from its record and shape.
    void UpdateFilter(btCollisionObject& o) const;
    /// World box of a collider's shape at its object's current pose.
    Bounds ColliderBounds(const ColliderProxy& p) const;
    bool Awake(const BodyProxy* b) const { return b && b->body->isActive(); }
    /// Scratch for the near callback (the manifolds of one pair).
    btManifoldArray& ManifoldScratch() { return manifoldScratch_; }

    btDiscreteDynamicsWorld& World() { return *world_; }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int ColliderCount() const;
    int JointCount() const { return static_cast<int>(joints_.size()); }
    const PhysicsStepTimings& Timings() const { return timings_; }

    bool queriesHitTriggers = true;

private:
    /// A touching pair of colliders, a before b by serial.
    struct PairRecord {
        ColliderProxy* a;
        ColliderProxy* b;
        uint64_t seenStep;
        bool trigger;
    };
    /// What the manifold at one index of the dispatcher's list stood for last time: checked
    /// against the manifold and its colliders before it is trusted.
    struct ManifoldMemo {
        const btPersistentManifold* manifold = nullptr;
        ColliderProxy* first = nullptr;   ///< collider of the manifold's body 0
        ColliderProxy* second = nullptr;  ///< collider of its body 1
        uint32_t pair = kNoPair;          ///< index in pairs_ when it led to one
    };
    static constexpr uint32_t kNoPair = 0xFFFFFFFFu;
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct PendingEvent {
        EventKind kind;
        bool trigger;
        ColliderProxy* a;
        ColliderProxy* b;
    };

    // membership
    void Place(ColliderProxy& p);
    void Unplace(ColliderProxy& p);
    void BuildShapeFor(ColliderProxy& p, bool needConvex);
    BodyProxy* NearestBody(const SceneObject& o) const;
    /// Re-places the colliders below `root` whose nearest body changed; retires those whose
    /// object is no longer active.
    void ResolveSubtree(SceneObject& root);
    void Retire(ColliderProxy& p);
    void SweepRetired();
    btTransform ShapePoseInWorld(const ColliderProxy& p) const;
    btTransform ShapePoseInBody(const ColliderProxy& p, const BodyProxy& b) const;
    void AddStaticObject(ColliderProxy& p);
    void StopJoint(JointProxy& j);
    void TryStartJoints();
    void StartJoint(JointProxy& j);

    // sync
    /// Code moved the body's transform to `revision`: the body follows.
    void SyncBody(BodyProxy& b, uint64_t revision);
    void SyncCollider(ColliderProxy& p);
    void TeleportBody(BodyProxy& b);
    void PrepareQuery();
    /// How far a cast from `origin` can meet anything: `maxDistance` cut to the world's box.
    float QueryReach(const btVector3& origin, float maxDistance, btScalar radius) const;

    // step phases
    void WriteBack();
    void BreakJoints();
    void CollectContacts();
    /// Whether a manifold is the one remembered at its index, between the same two colliders
    /// (neither a trigger); `pair` is then the pair it led to, if that still stands.
    bool Recognise(int manifoldIndex, const btPersistentManifold& m, PairRecord*& pair);
    void Remember(int manifoldIndex, const btPersistentManifold& m, ColliderProxy* first, ColliderProxy* second,
                  uint32_t pair);
    /// Whether an object hearing about this collider's contacts could react, worked out once a
    /// step (a static collider touched by hundreds of bodies is asked often). Objects whose
    /// components take no physics callback (debris, fragments, level geometry) need no contact
    /// bookkeeping at all.
    bool Listens(ColliderProxy& c) { return c.listenStep == stepSerial_ ? c.listens : WorkOutListens(c); }
    bool WorkOutListens(ColliderProxy& c);
    /// Whether the two sides of a manifold count as touching.
    static bool Touching(const btPersistentManifold& m, bool trigger);
    /// An enter or stay of `r` from manifold `m` (`swapped` when `a` is its body 1). For a
    /// collision the records of the sides that listen are filled from the manifold at once,
    /// before any callback can free it.
    void AddContactEvent(const PairRecord& r, EventKind kind, const btPersistentManifold& m, bool swapped);
    void SweepPairs();
    void RemovePairAt(size_t i);
    static uint64_t PairKey(const ColliderProxy& a, const ColliderProxy& b) {
        return (static_cast<uint64_t>(a.serial) << 32) | b.serial;
    }
    void Deliver();
    void DeliverTrigger(EventKind kind, ColliderProxy& self, ColliderProxy& other);
    /// Delivers `record` (the one kept for this event and side, its contents filled when the
    /// event was made; an exit's here).
    void DeliverCollision(const PendingEvent& e, bool sideA, Collision& record);
    template <class F>
    void DeliverToSide(ColliderProxy& self, ColliderProxy& other, const char* hook, F&& call);

    Vector3 gravity_;
    uint32_t collisionMatrix_[32];
    PhysicsStepTimings timings_;
    bool aabbsStale_ = false;
    int awakeBodies_ = 0;  ///< bodies awake after the last step
    /// Transform::RevisionClock() when every body's writeRevision was last known to match its
    /// transform's revision; while the clock still reads the same, sync reads no revision.
    uint64_t matchedClock_ = UINT64_MAX;
    /// Some body's object has a parent (worked out by every sync that reads the revisions):
    /// writing a body may then move another one's transform.
    bool bodyBelowAnother_ = true;
    bool stepping_ = false;
    uint64_t stepSerial_ = 0;
    uint32_t nextSerial_ = 0;
    uint32_t nextBodySerial_ = 0;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btCompoundShape> emptyShape_;

    std::vector<ColliderProxy*> colliders_;  ///< live records (owned)
    std::vector<ColliderProxy*> retired_;    ///< left, freed at the next sweep (owned)
    std::vector<BodyProxy*> bodies_;         ///< owned
    std::vector<JointProxy*> joints_;        ///< owned
    std::vector<JointProxy*> waitingJoints_; ///< enabled joints not acting yet
    std::vector<BodyProxy*> rebuildQueue_;   ///< bodies whose parts moved relative to them

    RecordPool<ColliderProxy> colliderRecords_;
    RecordPool<BodyProxy> bodyRecords_;
    std::vector<PairRecord> pairs_;
    std::unordered_map<uint64_t, uint32_t> pairIndex_;  ///< PairKey -> index in pairs_
    std::vector<ManifoldMemo> manifoldMemo_;            ///< by index in the dispatcher's list
    std::vector<PendingEvent> events_;
    /// The records collision callbacks get, two per event (side a, side b), reused from step to
    /// step: a lasting contact is an event at the same place, so the handles in its records
    /// stay set, and the records are written and read one after the other, not all over the heap.
    std::vector<Collision> deliveryRecords_;
    btManifoldArray manifoldScratch_;
};

}  // namespace engine::detail
