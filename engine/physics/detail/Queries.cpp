// Ray, overlap and box-cast queries. Each first pushes pending transform changes so it sees
// the scene as game code left it, then asks Bullet and maps hits back to colliders, which
// are filtered by layer mask and trigger setting one by one (a body's parts can differ).

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Objects whose every shape the query would reject are skipped before the narrow phase.
bool ObjectMayMatch(const WorldImpl& w, const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggerInteraction t) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // An object standing for a single collider can be judged here in full. A body object passes
    // whatever the mask, because its parts may differ and are filtered hit by hit.
    if (ColliderProxy* c = WorldImpl::ColliderObjectOf(o)) return w.QueryAccepts(c, mask, t);
    return WorldImpl::BodyOf(o) != nullptr;
}

// For a compound shape Bullet reports the child's index in m_triangleIndex; -1 stands for a hit
// that names no child.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

// The filter shared by all queries. It accepts nullptr, so callers can pass on a failed collider
// lookup. Under UseGlobal a trigger counts only while queriesHitTriggers is set.
bool WorldImpl::QueryAccepts(const ColliderProxy* p, uint32_t mask, QueryTriggerInteraction triggers) const {
    if (!p || p->retired || p->mode == ColliderProxy::Mode::Shapeless) return false;
    if (!(mask & Layers::Bit(p->owner->Layer()))) return false;
    if (p->mode != ColliderProxy::Mode::Trigger) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

// Has to run before Bullet is asked anything, and before QueryReach, which reads the broadphase
// bounds refreshed here.
void WorldImpl::PrepareQuery() {
    Sync();
    if (aabbsStale_) {
        // Bullet refreshes the boxes of moving bodies before its collision pass, not after
        // it moved them; queries between steps need the current ones.
        world_->updateAabbs();
        // Cleared so that further queries do not pay for the refresh again until the boxes are
        // marked stale.
        aabbsStale_ = false;
    }
}

float WorldImpl::QueryReach(const btVector3& origin, float maxDistance, btScalar radius) const {
    // Bounded by the farthest corner of the world's contents: an infinite cast becomes a
    // finite segment whose hit fractions keep their precision.
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    // A box with its low corner above its high one holds nothing; the 0 makes callers skip the
    // cast.
    if (lo.x() > hi.x() || lo.y() > hi.y() || lo.z() > hi.z()) return 0;
    // Distance to the centre plus the half diagonal is never less than the distance to the
    // farthest corner. With the centre 20 away, half extents (3, 4, 0) and radius 0 this gives 20
    // + 5 + 1 = 26, so an infinite cast becomes 26 long while a maxDistance of 8 stays 8.
    const btScalar reach = (origin - (lo + hi) * btScalar(0.5)).length() + ((hi - lo) * btScalar(0.5)).length() +
                           radius + btScalar(1);
    return std::min(maxDistance, static_cast<float>(reach));
}

bool WorldImpl::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance, uint32_t mask,
                        QueryTriggerInteraction triggers) {
    const Vector3 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is refused as well. `hit` is left
    // untouched whenever the result is false.
    if (!Finite(origin) || !Finite(dir) || dir == Vector3::Zero || !(maxDistance > 0)) return false;
    PrepareQuery();
    const btVector3 from = ToBt(origin);
    const float length = QueryReach(from, maxDistance, 0);
    if (!(length > 0)) return false;
    const btVector3 to = from + ToBt(dir) * length;

    // Keeps the closest accepted hit. The base class starts m_closestHitFraction at 1, the end of
    // the segment.
    struct Nearest : btCollisionWorld::RayResultCallback {
        const WorldImpl& world;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        ColliderProxy* collider = nullptr;
        btVector3 normal{0, 0, 0};

        Nearest(const WorldImpl& w, uint32_t m, QueryTriggerInteraction t) : world(w), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ObjectMayMatch(world, proxy, mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            ColliderProxy* c = WorldImpl::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
            // A refused collider leaves the fraction as it was, so it does not hide what lies
            // behind it. At equal fractions the first one reported wins.
            if (!world.QueryAccepts(c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            collider = c;
            // A local normal is a direction, so only the object's rotation is applied, not its
            // position.
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } result(*this, mask, triggers);
    world_->rayTest(from, to, result);
    if (!result.collider) return false;
    if (hit) {
        // Fractions refer to the shortened segment, not to maxDistance: 0.5 on a segment of 26 is
        // a distance of 13.
        const float distance = result.m_closestHitFraction * length;
        hit->point = origin + dir * distance;
        hit->normal = ToVector3(result.normal).Normalized();
        hit->distance = distance;
        hit->collider = result.collider->component;
    }
    return true;
}

// `shape` is only borrowed for the call: the probe object lives on the stack and is never added to
// the world.
std::vector<Collider*> WorldImpl::Overlap(btConvexShape& shape, const btTransform& pose, uint32_t mask,
                                          QueryTriggerInteraction triggers) {
    PrepareQuery();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);

    struct Found : btCollisionWorld::ContactResultCallback {
        const WorldImpl& world;
        const btCollisionObject* probe;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        std::vector<Collider*> colliders;

        Found(const WorldImpl& w, const btCollisionObject* p, uint32_t m, QueryTriggerInteraction t)
            : world(w), probe(p), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return ObjectMayMatch(world, proxy, mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // A positive distance is a gap; surfaces that just touch, at 0, count as overlapping.
            if (cp.getDistance() > 0) return 0;
            // The probe may arrive as either of the two objects, so the other side and its child
            // index are picked together.
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
            // The shape that was hit is asked first; the object and child index serve only when it
            // yields no collider.
            ColliderProxy* c = WorldImpl::ColliderOfShape(other->getCollisionShape());
            if (!c) c = WorldImpl::ColliderOf(other->getCollisionObject(), firstIsProbe ? index1 : index0);
            if (!world.QueryAccepts(c, mask, triggers)) return 0;
            // One collider can report many contact points, and several shapes can lead to it, but
            // it is listed once, in the order first found.
            if (std::find(colliders.begin(), colliders.end(), c->component) == colliders.end())
                colliders.push_back(c->component);
            return 0;
        }
    } found(*this, &probe, mask, triggers);
    world_->contactTest(&probe, found);
    // The explicit move is needed: a member of a local object would otherwise be copied on return.
    return std::move(found.colliders);
}

std::vector<RaycastHit> WorldImpl::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                              Quaternion orientation, float maxDistance, uint32_t mask,
                                              QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const Vector3 dir = direction.Normalized();
    // Unlike a ray, a distance of 0 is allowed: the sweep is then skipped and only the overlaps at
    // the start are returned.
    if (!Finite(center) || !Finite(halfExtents) || dir == Vector3::Zero || !(maxDistance >= 0)) return hits;
    // Negative extents are taken by size, and a flat box gets a minimal thickness on each axis.
    const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                         std::max(std::fabs(halfExtents.z), 1e-4f));
    btBoxShape box(half);
    const btTransform from(ToBt(Quaternion::Normalize(orientation)), ToBt(center));
    PrepareQuery();

    // Maps a collider to its place in `hits`, so each appears once. Places stay valid as the
    // vector grows, but not once it is sorted, so sorting comes last.
    std::unordered_map<ColliderProxy*, size_t> slot;
    // Keeps the nearest hit per collider. An overlap at the start is recorded first with distance
    // 0, and a sweep hit on the same collider at 2.5, or even at 0, does not replace it.
    auto record = [&](ColliderProxy* c, float distance, Vector3 point, Vector3 normal) {
        auto [it, inserted] = slot.try_emplace(c, hits.size());
        if (inserted) {
            hits.push_back(RaycastHit{point, normal, distance, c->component});
        } else if (distance < hits[it->second].distance) {
            hits[it->second] = RaycastHit{point, normal, distance, c->component};
        }
    };

    // What the box overlaps where it starts.
    for (Collider* c : Overlap(box, from, mask, triggers)) record(c->proxy_.value, 0.0f, center, -dir);

    // The half diagonal is added as the radius because the box's corners reach that far from the
    // swept centre.
    const float length = QueryReach(ToBt(center), maxDistance, half.length());
    if (length > 0) {
        const btTransform to(from.getRotation(), from.getOrigin() + ToBt(dir) * length);
        struct Hit {
            ColliderProxy* collider;
            btScalar fraction;
            btVector3 point;
            btVector3 normal;
        };
        // Collects every accepted hit instead of the nearest; the merging per collider happens in
        // `record` after the sweep.
        struct All : btCollisionWorld::ConvexResultCallback {
            const WorldImpl& world;
            uint32_t mask;
            QueryTriggerInteraction triggers;
            std::vector<Hit> found;

            All(const WorldImpl& w, uint32_t m, QueryTriggerInteraction t) : world(w), mask(m), triggers(t) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return ObjectMayMatch(world, proxy, mask, triggers);
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
                ColliderProxy* c = WorldImpl::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
                if (!world.QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
                // The sweep reports its hit point in world space despite the member's name.
                const btVector3 normal = normalInWorldSpace
                                             ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                found.push_back(Hit{c, r.m_hitFraction, r.m_hitPointLocal, normal});
                return m_closestHitFraction;  // stays 1: every object along the way reports
            }
        } all(*this, mask, triggers);
        world_->convexSweepTest(&box, from, to, all, 0);
        for (const Hit& h : all.found)
            record(h.collider, h.fraction * length, ToVector3(h.point), ToVector3(h.normal).Normalized());
    }
    // Nearest first; hits at equal distance, such as several starting overlaps, keep the order in
    // which they were recorded.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine::detail
