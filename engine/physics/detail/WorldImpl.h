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

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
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

struct BodyProxy;
struct JointProxy;

struct ColliderProxy {
    enum class Mode : uint8_t {
        Shapeless,  ///< enabled, but there is nothing to build (no mesh yet)
        Static,     ///< own static object
        Trigger,    ///< own object with no contact response, riding on `body` if set
        Part,       ///< a shape of `body`
    };

    WorldImpl* world = nullptr;
    Collider* component = nullptr;  ///< valid while not retired
    SceneObject* owner = nullptr;   ///< valid while not retired
    Mode mode = Mode::Shapeless;
    BodyProxy* body = nullptr;  ///< Part: its body; Trigger: the body it rides on
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object;  ///< Static and Trigger
    btTransform shapeInBody = btTransform::getIdentity();  ///< Part: shape frame in the body object's frame
    bool builtConvex = false;  ///< the shape was built for a body or a trigger
    bool customMaterial = false;
    uint64_t revision = 0;  ///< owner transform revision the placement reflects
    Vector3 scale;          ///< lossy scale the shape was built at
    int layer = 0;
    bool fromMesh = false;  ///< a MeshCollider: its mesh is watched for changes
    Ref<Mesh> meshRef;      ///< mesh the shape was built from
    uint64_t meshRevision = 0;
    bool retired = false;
    uint64_t listenStep = 0;  ///< step `listens` was worked out for
    bool listens = false;     ///< an object hearing about its contacts could react
    uint32_t serial = 0;  ///< unique per record, orders contact pairs
    uint32_t index = 0;   ///< slot in WorldImpl::colliders_
};

struct BodyProxy {
    WorldImpl* world = nullptr;
    Rigidbody* component = nullptr;
    SceneObject* owner = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  ///< with two parts or more
    std::vector<ColliderProxy*> parts;
    std::vector<JointProxy*> joints;  ///< joints acting on this body (either side)
    btTransform principal = btTransform::getIdentity();  ///< centre-of-mass frame in the object's frame
    btTransform inversePrincipal = btTransform::getIdentity();
    bool principalIsIdentity = true;
    uint64_t writeRevision = 0;  ///< transform revision after our last write or read
    uint64_t syncBase = 0;       ///< writeRevision before this sync (parts compare with it)
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
    bool kinematic = false;
    bool activeBefore = false;    ///< awake when the step began
    bool rebuildPending = false;  ///< a part moved relative to the body
    bool dying = false;           ///< leaving: its parts are being handed on
    uint32_t index = 0;  ///< slot in WorldImpl::bodies_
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
    /// Recomputes the body's shape, centre of mass and inertia from its parts.
    void RebuildBody(BodyProxy& b);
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
    static BodyProxy* BodyOf(const btCollisionObject* o);
    static ColliderProxy* ColliderObjectOf(const btCollisionObject* o);
    /// The collider behind a shape of an object; `child` is the compound child index, -1 if none.
    static ColliderProxy* ColliderOf(const btCollisionObject* o, int child);
    static ColliderProxy* ColliderOfShape(const btCollisionShape* s);
    static BodyProxy* ProxyOf(const Rigidbody& rb);
    /// Whether queries with these settings report this collider.
    bool QueryAccepts(const ColliderProxy* p, uint32_t mask, QueryTriggerInteraction triggers) const;
    bool LayersCollide(int a, int b) const { return (collisionMatrix_[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    void SetGravity(Vector3 g);
    Vector3 Gravity() const { return gravity_; }
    /// Whether two objects (and their colliders) may touch at all.
    bool PairAllowed(const PairSide& a, const PairSide& b) const;
    /// World box of a collider's shape at its object's current pose.
    Bounds ColliderBounds(const ColliderProxy& p) const;
    bool Awake(const BodyProxy* b) const { return b && b->body->isActive(); }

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
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct PendingEvent {
        EventKind kind;
        bool trigger;
        ColliderProxy* a;
        ColliderProxy* b;
        uint32_t firstContact;
        uint32_t contactCount;
        btVector3 impulse;           ///< on a
        btVector3 relativeVelocity;  ///< of b relative to a
    };
    struct ContactSnapshot {
        btVector3 point;
        btVector3 normal;  ///< into a
        float separation;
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
    void SyncBody(BodyProxy& b, bool beforeStep);
    void SyncCollider(ColliderProxy& p);
    void TeleportBody(BodyProxy& b);
    void PrepareQuery();
    /// How far a cast from `origin` can meet anything: `maxDistance` cut to the world's box.
    float QueryReach(const btVector3& origin, float maxDistance, btScalar radius) const;

    // step phases
    void WriteBack();
    void BreakJoints();
    void CollectContacts();
    bool Listens(ColliderProxy& c);
    void AddContactEvent(ColliderProxy* a, ColliderProxy* b, bool trigger, btPersistentManifold& m, bool swapped);
    void SweepPairs();
    void RemovePairAt(size_t i);
    static uint64_t PairKey(const ColliderProxy& a, const ColliderProxy& b) {
        return (static_cast<uint64_t>(a.serial) << 32) | b.serial;
    }
    void Deliver();
    void DeliverTrigger(EventKind kind, ColliderProxy& self, ColliderProxy& other);
    void DeliverCollision(const PendingEvent& e, bool sideA);
    template <class F>
    void DeliverToSide(ColliderProxy& self, ColliderProxy& other, const char* hook, F&& call);

    Vector3 gravity_;
    uint32_t collisionMatrix_[32];
    PhysicsStepTimings timings_;
    bool aabbsStale_ = false;
    bool stepping_ = false;
    uint64_t stepSerial_ = 0;
    uint32_t nextSerial_ = 0;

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

    std::vector<PairRecord> pairs_;
    std::unordered_map<uint64_t, uint32_t> pairIndex_;  ///< PairKey -> index in pairs_
    std::vector<PendingEvent> events_;
    std::vector<ContactSnapshot> contacts_;
    Collision collisionScratch_;
    std::vector<Ref<Component>> recipientScratch_;
};

}  // namespace engine::detail
