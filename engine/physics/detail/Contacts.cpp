// Contact pairs and the trigger and collision callbacks: after each step the manifolds are
// matched with the pairs of the previous step (enter, stay), pairs not found again end
// (exit), and the events are delivered once everything is known.

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {

namespace {

// Collision contacts count from this separation on (metres); closer points without an
// impulse are Bullet's look-ahead and would make resting contacts flicker at zero.
constexpr btScalar kTouchDistance = 0.01f;

// Objects whose components take no physics callback (debris, fragments, level geometry)
// need no contact bookkeeping at all.
bool Quiet(const TypeInfo& t) { return !t.hasPhysicsCallbacks; }

bool ObjectListens(const SceneObject& o) {
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (!Quiet(o.GetComponentAt(i)->Type())) return true;
    return false;
}

btVector3 PointVelocity(const ColliderProxy& c, const btVector3& point) {
    const BodyProxy* b = c.body;
    if (!b || c.mode != ColliderProxy::Mode::Part) return {0, 0, 0};
    return b->preLinear + b->preAngular.cross(point - b->body->getCenterOfMassPosition());
}

}  // namespace

bool WorldImpl::Listens(ColliderProxy& c) {
    // Worked out once a step: a static collider touched by hundreds of bodies is asked often.
    if (c.listenStep != stepSerial_) {
        c.listenStep = stepSerial_;
        c.listens = ObjectListens(*c.owner) || (c.body && c.body->owner != c.owner && ObjectListens(*c.body->owner));
    }
    return c.listens;
}

void WorldImpl::SweepRetired() {
    if (retired_.empty()) return;
    for (size_t i = 0; i < pairs_.size();) {
        if (pairs_[i].a->retired || pairs_[i].b->retired)
            RemovePairAt(i);
        else
            ++i;
    }
    for (ColliderProxy* p : retired_) delete p;
    retired_.clear();
}

void WorldImpl::RemovePairAt(size_t i) {
    pairIndex_.erase(PairKey(*pairs_[i].a, *pairs_[i].b));
    if (i + 1 != pairs_.size()) {
        pairs_[i] = pairs_.back();
        pairIndex_[PairKey(*pairs_[i].a, *pairs_[i].b)] = static_cast<uint32_t>(i);
    }
    pairs_.pop_back();
}

void WorldImpl::CollectContacts() {
    events_.clear();
    contacts_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
        const int points = m.getNumContacts();
        if (points == 0 || (!m.getBody0()->isActive() && !m.getBody1()->isActive())) continue;
        const PairSide sa = PairSide::Of(m.getBody0());
        const PairSide sb = PairSide::Of(m.getBody1());
        // A sleeping pair keeps its state: no stay while asleep, no exit either.
        if (!sa.world || !sb.world || (!Awake(sa.body) && !Awake(sb.body))) continue;
        ColliderProxy* ca = sa.collider ? sa.collider : ColliderOf(sa.object, m.getContactPoint(0).m_index0);
        ColliderProxy* cb = sb.collider ? sb.collider : ColliderOf(sb.object, m.getContactPoint(0).m_index1);
        if (!ca || !cb || ca == cb || ca->retired || cb->retired) continue;
        // Nobody to tell: not tracked (a listener added mid-contact hears an enter).
        if (!Listens(*ca) && !Listens(*cb)) continue;
        const bool trigger = ca->mode == ColliderProxy::Mode::Trigger || cb->mode == ColliderProxy::Mode::Trigger;
        btScalar nearest = std::numeric_limits<btScalar>::infinity();
        bool pushed = false;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m.getContactPoint(k);
            nearest = std::min(nearest, pt.getDistance());
            pushed = pushed || pt.getAppliedImpulse() > 0;
        }
        // Triggers overlap when the shapes do; collisions count from the touch distance on,
        // or as soon as the solver pushed.
        const bool touching = trigger ? nearest <= 0 : (nearest <= kTouchDistance || pushed);
        if (!touching) continue;
        const bool swapped = ca->serial > cb->serial;
        if (swapped) std::swap(ca, cb);
        AddContactEvent(ca, cb, trigger, m, swapped);
    }
}

void WorldImpl::AddContactEvent(ColliderProxy* a, ColliderProxy* b, bool trigger, btPersistentManifold& m,
                                bool swapped) {
    auto [it, inserted] = pairIndex_.try_emplace(PairKey(*a, *b), static_cast<uint32_t>(pairs_.size()));
    EventKind kind = EventKind::Stay;
    if (inserted) {
        pairs_.push_back(PairRecord{a, b, stepSerial_, trigger});
        kind = EventKind::Enter;
    } else {
        PairRecord& r = pairs_[it->second];
        // One manifold per collider pair is the rule; a second one in the same step adds
        // nothing the first did not report.
        if (r.seenStep == stepSerial_) return;
        r.seenStep = stepSerial_;
        if (r.trigger != trigger) {  // the trigger flag changed mid-contact: a new contact
            r.trigger = trigger;
            kind = EventKind::Enter;
        }
    }

    const uint32_t first = static_cast<uint32_t>(contacts_.size());
    const int points = m.getNumContacts();
    const btScalar sign = swapped ? btScalar(-1) : btScalar(1);
    btVector3 impulse(0, 0, 0);
    btVector3 centre(0, 0, 0);
    for (int k = 0; k < points; ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        // Bullet's normal points from body 1 to body 0, that is into body 0.
        const btVector3 normal = pt.m_normalWorldOnB * sign;
        const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5);
        contacts_.push_back(ContactSnapshot{point, normal, static_cast<float>(pt.getDistance())});
        impulse += normal * pt.getAppliedImpulse();
        centre += point;
    }
    centre /= btScalar(points);
    const btVector3 relative = PointVelocity(*b, centre) - PointVelocity(*a, centre);
    const PendingEvent e{kind, trigger, a, b, first, static_cast<uint32_t>(points), impulse, relative};
    events_.push_back(e);
    if (trigger && kind == EventKind::Enter) {
        PendingEvent stay = e;
        stay.kind = EventKind::Stay;  // trigger stay also fires in the step of the enter
        events_.push_back(stay);
    }
}

void WorldImpl::SweepPairs() {
    for (size_t i = 0; i < pairs_.size();) {
        PairRecord& r = pairs_[i];
        const bool gone = r.a->retired || r.b->retired;
        if (!gone) {
            if (r.seenStep == stepSerial_ || (!Awake(r.a->body) && !Awake(r.b->body))) {
                ++i;
                continue;
            }
            events_.push_back(PendingEvent{EventKind::Exit, r.trigger, r.a, r.b, 0, 0, {0, 0, 0}, {0, 0, 0}});
        }
        RemovePairAt(i);
    }
}

template <class F>
void WorldImpl::DeliverToSide(ColliderProxy& self, ColliderProxy& other, const char* hook, F&& call) {
    // The collider's object, then the body's object when the collider sits below it. Every
    // call re-checks that both colliders are still in the world: a callback may deactivate
    // or destroy either, and from then on nothing more is said about them. While `self` is
    // not retired both objects are alive (destroying either retires it).
    SceneObject* targets[2] = {self.owner, self.body && self.body->owner != self.owner ? self.body->owner : nullptr};
    for (SceneObject* o : targets) {
        if (!o || self.retired || other.retired) continue;
        recipientScratch_.clear();
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->GetComponentAt(i);
            if (!Quiet(c->Type())) recipientScratch_.emplace_back(c);
        }
        for (const Ref<Component>& ref : recipientScratch_) {
            if (self.retired || other.retired) return;
            Component* c = ref.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            Lifecycle::Guarded(*c, hook, [&] { call(*c); });
        }
    }
}

void WorldImpl::DeliverTrigger(EventKind kind, ColliderProxy& self, ColliderProxy& other) {
    switch (kind) {
        case EventKind::Enter:
            DeliverToSide(self, other, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*other.component); });
            break;
        case EventKind::Stay:
            DeliverToSide(self, other, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(*other.component); });
            break;
        case EventKind::Exit:
            DeliverToSide(self, other, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*other.component); });
            break;
    }
}

void WorldImpl::DeliverCollision(const PendingEvent& e, bool sideA) {
    ColliderProxy& self = sideA ? *e.a : *e.b;
    ColliderProxy& other = sideA ? *e.b : *e.a;
    if (self.retired || other.retired || !Listens(self)) return;
    const btScalar sign = sideA ? btScalar(1) : btScalar(-1);
    Collision& c = collisionScratch_;
    const bool otherIsPart = other.mode == ColliderProxy::Mode::Part && other.body;
    c.collider = Ref<Collider>(other.component);
    c.rigidbody = Ref<Rigidbody>(otherIsPart ? other.body->component : nullptr);
    c.otherObject = Ref<SceneObject>(otherIsPart ? other.body->owner : other.owner);
    c.impulse = ToVector3(e.impulse * sign);
    c.relativeVelocity = ToVector3(e.relativeVelocity * sign);
    c.contacts.resize(e.contactCount);
    for (uint32_t k = 0; k < e.contactCount; ++k) {
        const ContactSnapshot& s = contacts_[e.firstContact + k];
        ContactPoint& p = c.contacts[k];
        p.point = ToVector3(s.point);
        p.normal = ToVector3(s.normal * sign);
        p.separation = s.separation;
        p.thisCollider = Ref<Collider>(self.component);
        p.otherCollider = Ref<Collider>(other.component);
    }
    switch (e.kind) {
        case EventKind::Enter:
            DeliverToSide(self, other, "OnCollisionEnter", [&](Component& x) { x.OnCollisionEnter(c); });
            break;
        case EventKind::Stay:
            DeliverToSide(self, other, "OnCollisionStay", [&](Component& x) { x.OnCollisionStay(c); });
            break;
        case EventKind::Exit:
            DeliverToSide(self, other, "OnCollisionExit", [&](Component& x) { x.OnCollisionExit(c); });
            break;
    }
}

void WorldImpl::Deliver() {
    // Indexing: nothing below adds events, but a callback may run a query that syncs.
    for (size_t i = 0; i < events_.size(); ++i) {
        const PendingEvent e = events_[i];
        if (e.a->retired || e.b->retired) continue;
        if (e.trigger) {
            if (Listens(*e.a)) DeliverTrigger(e.kind, *e.a, *e.b);
            if (!e.a->retired && !e.b->retired && Listens(*e.b)) DeliverTrigger(e.kind, *e.b, *e.a);
        } else {
            DeliverCollision(e, true);
            DeliverCollision(e, false);
        }
    }
}

}  // namespace engine::detail
