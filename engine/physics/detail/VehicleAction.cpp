#include "engine/physics/detail/VehicleAction.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

namespace {

constexpr int kSolverPasses = 4;
constexpr btScalar kMinRollingSpeed = 3;  ///< m/s: slip is measured against at least this speed
constexpr btScalar kMaxSpin = 600;        ///< rad/s

btScalar Inertia(const WheelSettings& s) {
    return std::max(btScalar(0.5) * s.mass * s.radius * s.radius, btScalar(1e-3));
}

// Ray against a box in its own frame (slabs); exact where the general convex cast loses
// centimetres on large boxes. `fraction` in and out: only nearer hits count.
bool RayBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
    const btTransform inv = pose.inverse();
    const btVector3 a = inv * from;
    const btVector3 d = inv * to - a;
    btScalar enter = 0, leave = fraction;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i];
        btScalar t1 = (half[i] - a[i]) / d[i];
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside: not a hit from above
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    fraction = enter;
    normal = pose.getBasis() * n;
    return true;
}

// Nearest collider under a wheel: never the vehicle's own body, triggers, layers outside the
// wheel's mask or layers the vehicle does not collide with.
struct WheelRay : btCollisionWorld::RayResultCallback {
    const WorldImpl& world;
    const btCollisionObject* self;
    int layer;
    uint32_t mask;
    btVector3 from, to;
    ColliderProxy* collider = nullptr;
    btVector3 normal{0, 1, 0};

    WheelRay(const WorldImpl& w, const btCollisionObject* s, int l, uint32_t m, const btVector3& a, const btVector3& b)
        : world(w), self(s), layer(l), mask(m), from(a), to(b) {
        // The default ray test against convex shapes is off by centimetres, which a stiff
        // suspension turns into chatter; the GJK cast is close, boxes are done exactly below.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool Accepts(const ColliderProxy* c) const {
        return c && !c->retired && c->mode != ColliderProxy::Mode::Shapeless &&
               c->mode != ColliderProxy::Mode::Trigger && (mask & Layers::Bit(c->layer)) &&
               world.LayersCollide(layer, c->layer);
    }
    void Take(const btCollisionObject* o, ColliderProxy* c, btScalar fraction, const btVector3& n) {
        m_closestHitFraction = fraction;
        m_collisionObject = o;
        collider = c;
        normal = n;
    }
    // Boxes, alone or as the parts of a body, are tested here; everything else by Bullet.
    bool TestedHere(const btCollisionObject* o) {
        const btCollisionShape* shape = o->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar f = m_closestHitFraction;
            btVector3 n;
            const auto* box = static_cast<const btBoxShape*>(shape);
            ColliderProxy* c = WorldImpl::ColliderOf(o, -1);
            if (RayBox(o->getWorldTransform(), box->getHalfExtentsWithMargin(), from, to, f, n) && Accepts(c))
                Take(o, c, f, n);
            return true;
        }
        if (!shape->isCompound()) return false;
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const auto* box = static_cast<const btBoxShape*>(compound->getChildShape(i));
            btScalar f = m_closestHitFraction;
            btVector3 n;
            ColliderProxy* c = WorldImpl::ColliderOf(o, i);
            if (RayBox(o->getWorldTransform() * compound->getChildTransform(i), box->getHalfExtentsWithMargin(), from,
                       to, f, n) &&
                Accepts(c))
                Take(o, c, f, n);
        }
        return true;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        return !const_cast<WheelRay*>(this)->TestedHere(o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = WorldImpl::ColliderOf(r.m_collisionObject, child);
        if (!Accepts(c)) return m_closestHitFraction;
        Take(r.m_collisionObject, c, r.m_hitFraction,
             normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        return r.m_hitFraction;
    }
};

btRigidBody* DynamicBody(const btCollisionObject* o) {
    auto* b = const_cast<btRigidBody*>(btRigidBody::upcast(o));
    return b && b->getInvMass() > 0 ? b : nullptr;
}

btVector3 PointVelocity(const btRigidBody* b, const btVector3& point) {
    return b ? b->getVelocityInLocalPoint(point - b->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

// Applies an impulse at a world point to the body and the opposite one to a dynamic ground.
void Push(btRigidBody& body, btRigidBody* ground, const btVector3& impulse, const btVector3& rel,
          const btVector3& point) {
    body.applyImpulse(impulse, rel);
    if (ground) ground->applyImpulse(-impulse, point - ground->getCenterOfMassPosition());
}

btScalar Denominator(const btRigidBody& body, const btRigidBody* ground, const btVector3& at,
                     const btVector3& groundPoint, const btVector3& dir) {
    btScalar d = body.computeImpulseDenominator(at, dir);
    if (ground) d += ground->computeImpulseDenominator(groundPoint, dir);
    return d;
}

}  // namespace

// A grounded wheel's frame and accumulators for the tyre solve.
struct VehicleAction::Contact {
    bool active = false;
    btVector3 point;            ///< world contact point
    btVector3 rel;              ///< where the tyre pushes, from the body's centre of mass
    btVector3 forward;          ///< rolling direction in the ground plane
    btVector3 side;             ///< across it
    btScalar denomForward = 0;  ///< impulse denominator along forward, wheel spin included
    btScalar denomSide = 0;
    btScalar capForward = 0;  ///< friction ellipse half axes, N·s
    btScalar capSide = 0;
    btScalar accForward = 0;  ///< accumulated impulses, N·s
    btScalar accSide = 0;
    btScalar accBrake = 0;  ///< accumulated brake angular impulse, N·m·s
    btScalar brakeLimit = 0;
};

namespace {

// The vehicles of one dynamics world, in the order they were made; the world's user info.
struct VehicleList {
    std::vector<VehicleAction*> actions;
};

void PreTick(btDynamicsWorld* world, btScalar dt) {
    auto* list = static_cast<VehicleList*>(world->getWorldUserInfo());
    if (!list) return;
    // A copy: a wheel step never adds or removes vehicles, but stay safe if one ever does.
    const std::vector<VehicleAction*> actions = list->actions;
    for (VehicleAction* a : actions) a->Step(dt);
}

}  // namespace

VehicleAction::VehicleAction(WorldImpl& world, Rigidbody& body) : world_(&world), body_(body) {
    btDiscreteDynamicsWorld& w = world_->World();
    auto* list = static_cast<VehicleList*>(w.getWorldUserInfo());
    if (!list) {
        list = new VehicleList;
        w.setInternalTickCallback(&PreTick, list, true);
    }
    list->actions.push_back(this);
}

VehicleAction::~VehicleAction() {
    btDiscreteDynamicsWorld& w = world_->World();
    auto* list = static_cast<VehicleList*>(w.getWorldUserInfo());
    if (!list) return;
    std::erase(list->actions, this);
    if (list->actions.empty()) {
        w.setInternalTickCallback(nullptr, nullptr, true);
        delete list;
    }
}

BodyProxy* VehicleAction::Proxy() const {
    Rigidbody* rb = body_.Get();
    return rb ? WorldImpl::ProxyOf(*rb) : nullptr;
}

void VehicleAction::Unground() {
    grounded = 0;
    for (WheelRecord& w : wheels) {
        w.state.grounded = false;
        w.state.ground = nullptr;
        w.state.load = 0;
        w.state.forwardForce = w.state.sidewaysForce = 0;
        w.groundBody = nullptr;
    }
}

void VehicleAction::Step(btScalar dt) {
    BodyProxy* proxy = Proxy();
    if (!proxy || proxy->kinematic || wheels.empty() || !(dt > 0)) {
        Unground();
        return;
    }
    btRigidBody& body = *proxy->body;
    if (!body.isActive()) {
        // Asleep: it stays so until something drives it.
        bool driven = false;
        for (const WheelRecord& w : wheels) driven = driven || w.input.driveTorque != 0;
        if (!driven) return;
        body.activate(true);
    }
    const btTransform pose = body.getCenterOfMassTransform() * proxy->inversePrincipal;
    const btVector3 up = pose.getBasis().getColumn(1);
    const int layer = proxy->owner->Layer();

    grounded = 0;
    for (WheelRecord& w : wheels) {
        CastWheel(w, pose, up, body, layer);
        if (w.state.grounded) {
            ++grounded;
            Suspend(w, body, up, dt);
        }
    }
    ApplyAntiRoll(body, up, dt);
    SolveTyres(body, pose, dt);
}

void VehicleAction::CastWheel(WheelRecord& w, const btTransform& pose, const btVector3& up,
                              const btCollisionObject& self, int layer) {
    const WheelSettings& s = w.settings;
    const btVector3 mount = pose * ToBt(s.position);
    const btScalar reach = s.suspension.travel + s.radius;
    const btVector3 end = mount - up * reach;
    WheelRay ray(*world_, &self, layer, s.layerMask, mount, end);
    world_->World().rayTest(mount, end, ray);
    WheelState& st = w.state;
    st.load = 0;
    if (!ray.collider) {
        st.grounded = false;
        st.ground = nullptr;
        st.suspensionLength = s.suspension.travel;
        st.compression = 0;
        st.point = ToVector3(end);
        st.normal = ToVector3(up);
        w.groundBody = nullptr;
        w.bottomed = false;
        return;
    }
    const btScalar distance = ray.m_closestHitFraction * reach;
    st.grounded = true;
    st.ground = ray.collider->component;
    st.point = ToVector3(mount.lerp(end, ray.m_closestHitFraction));
    st.normal = ToVector3(ray.normal.normalized());
    st.suspensionLength = std::clamp(static_cast<float>(distance - s.radius), 0.0f, s.suspension.travel);
    st.compression = 1.0f - st.suspensionLength / s.suspension.travel;
    w.groundBody = DynamicBody(ray.m_collisionObject);
    w.bottomed = distance < s.radius;
}

void VehicleAction::Suspend(WheelRecord& w, btRigidBody& body, const btVector3& up, btScalar dt) {
    const WheelSettings& s = w.settings;
    WheelState& st = w.state;
    const btVector3 point = ToBt(st.point);
    const btVector3 rel = point - body.getCenterOfMassPosition();
    // Positive while the body moves down toward the ground at the wheel; with this step's
    // gravity already in, since it is integrated after the wheels (so the sag at rest is
    // exactly the weight over the spring rate).
    btVector3 fall = body.getGravity() * dt;
    if (w.groundBody) fall -= w.groundBody->getGravity() * dt;
    const btScalar closing = -(PointVelocity(&body, point) - PointVelocity(w.groundBody, point) + fall).dot(up);
    const btScalar compressed = s.suspension.travel - st.suspensionLength;
    // Spring and damper solved implicitly over the step (as a soft constraint on the closing
    // speed at the end of the step), so stiff springs on light corners do not chatter.
    const btScalar soft = dt * (s.suspension.spring * dt + s.suspension.damper);
    const btScalar denominator = Denominator(body, w.groundBody, point, point, up);
    const btScalar impulse =
        std::max(btScalar(0),
                 dt * (s.suspension.spring * compressed + (s.suspension.spring * dt + s.suspension.damper) * closing) /
                     (btScalar(1) + soft * denominator));
    st.load = static_cast<float>(impulse / dt);
    Push(body, w.groundBody, up * impulse, rel, point);
    if (w.bottomed) {
        // Out of travel: the rest of the closing speed stops as against a wall.
        const btScalar still = -(PointVelocity(&body, point) - PointVelocity(w.groundBody, point)).dot(up);
        if (still > 0) {
            const btScalar impulse = still / Denominator(body, w.groundBody, point, point, up);
            Push(body, w.groundBody, up * impulse, rel, point);
            st.load += static_cast<float>(impulse / dt);
        }
    }
}

void VehicleAction::ApplyAntiRoll(btRigidBody& body, const btVector3& up, btScalar dt) {
    for (const AntiRollBar& bar : bars) {
        WheelRecord& l = wheels[static_cast<size_t>(bar.left)];
        WheelRecord& r = wheels[static_cast<size_t>(bar.right)];
        if (!l.state.grounded && !r.state.grounded) continue;
        const btScalar squeezeL = l.settings.suspension.travel - l.state.suspensionLength;
        const btScalar squeezeR = r.settings.suspension.travel - r.state.suspensionLength;
        const btScalar force = (squeezeL - squeezeR) * bar.stiffness;
        // The more compressed side is pushed up, the other pulled down.
        auto apply = [&](WheelRecord& w, btScalar f) {
            if (!w.state.grounded) return;
            const btVector3 point = ToBt(w.state.point);
            Push(body, w.groundBody, up * (f * dt), point - body.getCenterOfMassPosition(), point);
            w.state.load = std::max(0.0f, w.state.load + static_cast<float>(f));
        };
        apply(l, force);
        apply(r, -force);
    }
}

void VehicleAction::SolveTyres(btRigidBody& body, const btTransform& pose, btScalar dt) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 right = basis.getColumn(0);
    const btVector3 up = basis.getColumn(1);
    const btVector3 forward = basis.getColumn(2);
    const btVector3 com = body.getCenterOfMassPosition();
    contacts_.resize(wheels.size());

    // Set-up: drive torque spins the wheels; grounded ones get their contact frame and grip.
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelRecord& w = wheels[i];
        const WheelSettings& s = w.settings;
        WheelState& st = w.state;
        Contact& c = contacts_[i];
        c = Contact{};
        const btScalar inertia = Inertia(s);
        st.angularVelocity += static_cast<float>(w.input.driveTorque / inertia * dt);
        const btScalar rolling = st.grounded ? s.rollingResistance * st.load * s.radius : btScalar(0);
        c.brakeLimit = (std::max(0.0f, w.input.brakeTorque) + rolling) * dt;
        if (!st.grounded) continue;

        const btScalar steer = w.input.steerAngle * SIMD_RADS_PER_DEG;
        const btVector3 wheelRight = right * std::cos(steer) - forward * std::sin(steer);
        const btVector3 normal = ToBt(st.normal);
        btVector3 side = wheelRight - normal * wheelRight.dot(normal);
        if (side.length2() < btScalar(1e-8)) continue;  // the ground is a wall to this wheel
        side.normalize();
        c.active = true;
        c.side = side;
        c.forward = side.cross(normal);
        c.point = ToBt(st.point);
        c.rel = c.point - com;
        // Tyre forces act at the contact, or raised toward the centre of mass's height.
        c.rel -= up * (c.rel.dot(up) * (btScalar(1) - s.rollInfluence));
        const btVector3 at = com + c.rel;
        c.denomForward = Denominator(body, w.groundBody, at, c.point, c.forward) + s.radius * s.radius / inertia;
        c.denomSide = Denominator(body, w.groundBody, at, c.point, c.side);
        // Gripping (the slip left last step is below the curve's extremum): up to the peak;
        // sliding: the curve's grip at that slip.
        auto grip = [&](const WheelFrictionCurve& curve) {
            return w.residualSlip > curve.extremumSlip ? curve.Evaluate(w.residualSlip)
                                                       : curve.extremumValue * curve.stiffness;
        };
        c.capForward = std::max(0.0f, grip(s.forwardFriction)) * st.load * dt;
        c.capSide =
            std::max(0.0f, grip(s.sidewaysFriction)) * std::clamp(w.input.sideGripScale, 0.0f, 1.0f) * st.load * dt;
    }

    for (int pass = 0; pass < kSolverPasses; ++pass) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            WheelRecord& w = wheels[i];
            WheelState& st = w.state;
            Contact& c = contacts_[i];
            const btScalar inertia = Inertia(w.settings);
            if (c.brakeLimit > 0) {
                // The brake holds the wheel's spin at 0 up to its torque.
                const btScalar wanted = -st.angularVelocity * inertia;
                const btScalar total = std::clamp(c.accBrake + wanted, -c.brakeLimit, c.brakeLimit);
                st.angularVelocity += static_cast<float>((total - c.accBrake) / inertia);
                c.accBrake = total;
            }
            if (!c.active) continue;
            const btVector3 v = PointVelocity(&body, com + c.rel) - PointVelocity(w.groundBody, c.point);
            const btScalar slipForward = st.angularVelocity * w.settings.radius - v.dot(c.forward);
            const btScalar slipSide = -v.dot(c.side);
            btScalar totalForward = c.accForward + slipForward / c.denomForward;
            btScalar totalSide = c.accSide + slipSide / c.denomSide;
            // Keep the accumulated impulse inside the friction ellipse.
            if (!(c.capForward > 0)) totalForward = 0;
            if (!(c.capSide > 0)) totalSide = 0;
            const btScalar ex = c.capForward > 0 ? totalForward / c.capForward : 0;
            const btScalar ey = c.capSide > 0 ? totalSide / c.capSide : 0;
            const btScalar e = ex * ex + ey * ey;
            if (e > 1) {
                const btScalar scale = btScalar(1) / std::sqrt(e);
                totalForward *= scale;
                totalSide *= scale;
            }
            const btScalar dForward = totalForward - c.accForward;
            const btScalar dSide = totalSide - c.accSide;
            c.accForward = totalForward;
            c.accSide = totalSide;
            Push(body, w.groundBody, c.forward * dForward + c.side * dSide, c.rel, c.point);
            st.angularVelocity -= static_cast<float>(dForward * w.settings.radius / inertia);
        }
    }

    // Read-outs, the sliding memory and the spin angle.
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelRecord& w = wheels[i];
        WheelState& st = w.state;
        const Contact& c = contacts_[i];
        st.angularVelocity =
            std::clamp(st.angularVelocity, -static_cast<float>(kMaxSpin), static_cast<float>(kMaxSpin));
        if (c.active) {
            const btVector3 v = PointVelocity(&body, com + c.rel) - PointVelocity(w.groundBody, c.point);
            const btScalar along = v.dot(c.forward);
            const btScalar reference = std::max(std::fabs(along), kMinRollingSpeed);
            const btScalar slipForward = st.angularVelocity * w.settings.radius - along;
            const btScalar slipSide = v.dot(c.side);
            st.forwardSlip = static_cast<float>(slipForward / reference);
            st.sidewaysSlip = static_cast<float>(slipSide / reference);
            w.residualSlip = std::sqrt(st.forwardSlip * st.forwardSlip + st.sidewaysSlip * st.sidewaysSlip);
            st.forward = ToVector3(c.forward);
            st.sideways = ToVector3(c.side);
            st.forwardForce = static_cast<float>(c.accForward / dt);
            st.sidewaysForce = static_cast<float>(c.accSide / dt);
        } else {
            st.forwardSlip = st.sidewaysSlip = 0;
            st.forwardForce = st.sidewaysForce = 0;
            w.residualSlip = 0;
        }
        float angle = st.spinAngle + st.angularVelocity * static_cast<float>(dt) * 57.29578f;
        angle = std::fmod(angle, 360.0f);
        st.spinAngle = angle < 0 ? angle + 360.0f : angle;
    }
}

}  // namespace engine::detail
