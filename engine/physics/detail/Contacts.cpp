// Contact pairs and the trigger and collision callbacks: after each step the manifolds are
// matched with the pairs of the previous step (enter, stay), pairs not found again end
// (exit), and the events are delivered once everything is known.
//
// Matching is most of the module's work in a scene with many resting contacts, so what a
// manifold stood for in the last step is remembered by its place in the dispatcher's list:
// when it is still the same manifold between the same two colliders, its colliders and pair
// are known again without resolving the objects or looking up a key.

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

// The velocity a collider's body had at a point when the step began.
btVector3 PointVelocity(const ColliderProxy& c, const btVector3& point) {
    const BodyProxy* b = c.body;
    if (!b || c.mode != ColliderProxy::Mode::Part) return {0, 0, 0};
    return ToBt(b->preLinear) + ToBt(b->preAngular).cross(point - b->body->getCenterOfMassPosition());
}

bool IsTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The midpoint of a manifold point's two surface points, as the callbacks report it.
Vector3 MidPoint(const btVector3& a, const btVector3& b) {
    return {(a.x() + b.x()) * 0.5f, (a.y() + b.y()) * 0.5f, (a.z() + b.z()) * 0.5f};
}

template <class T>
void Assign(Ref<T>& to, const Ref<T>& from) {
    if (to.GetAnchor() != from.GetAnchor()) to = from;
}

}  // namespace

bool WorldImpl::WorkOutListens(ColliderProxy& c) {
    c.listenStep = stepSerial_;
    const Component* self = c.quiet ? c.component : nullptr;
    c.listens = c.bodyOwner ? c.ownerListeners.Update(*c.owner, self, nullptr) ||
                                  c.bodyListeners.Update(*c.bodyOwner, c.quietBody, nullptr)
                            : c.ownerListeners.Update(*c.owner, self, c.quietBody);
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
    for (ColliderProxy* p : retired_) colliderRecords_.Free(p);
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

bool WorldImpl::Recognise(int manifoldIndex, const btPersistentManifold& m, PairRecord*& pair) {
    const ManifoldMemo& memo = manifoldMemo_[static_cast<size_t>(manifoldIndex)];
    if (memo.manifold != &m) return false;
    // Triggers take the full way: the body a trigger rides on decides whether it is awake.
    if (IsTriggerObject(m.getBody0()) || IsTriggerObject(m.getBody1())) return false;
    // The list slot and even the address of a manifold are reused: it must still stand for the
    // same two colliders (a rebuilt body or a new compound child gives other ones).
    const btManifoldPoint& p = m.getContactPoint(0);
    if (ColliderOf(m.getBody0(), p.m_index0) != memo.first || ColliderOf(m.getBody1(), p.m_index1) != memo.second)
        return false;
    if (!retired_.empty() && (memo.first->retired || memo.second->retired)) return false;
    pair = nullptr;
    if (memo.pair < pairs_.size()) {
        PairRecord& r = pairs_[memo.pair];
        const bool same = (r.a == memo.first && r.b == memo.second) || (r.a == memo.second && r.b == memo.first);
        if (same && !r.trigger) pair = &r;
    }
    return true;
}

void WorldImpl::Remember(int manifoldIndex, const btPersistentManifold& m, ColliderProxy* first, ColliderProxy* second,
                         uint32_t pair) {
    manifoldMemo_[static_cast<size_t>(manifoldIndex)] = ManifoldMemo{&m, first, second, pair};
}

void WorldImpl::CollectContacts() {
    events_.clear();
    const int count = dispatcher_->getNumManifolds();
    if (manifoldMemo_.size() < static_cast<size_t>(count)) manifoldMemo_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m.getBody0();
        const btCollisionObject* o1 = m.getBody1();
        // A sleeping pair keeps its state: no stay while asleep, no exit either.
        if (m.getNumContacts() == 0 || (!o0->isActive() && !o1->isActive())) continue;

        ColliderProxy* ca;
        ColliderProxy* cb;
        PairRecord* known = nullptr;
        if (Recognise(i, m, known)) {
            const ManifoldMemo& memo = manifoldMemo_[static_cast<size_t>(i)];
            if (known) {
                // One manifold per collider pair is the rule; a second one in the same step
                // adds nothing the first did not report.
                if (known->seenStep == stepSerial_) continue;
                // Nobody to tell any more: not seen, so the pair ends (unheard).
                if (!Listens(*memo.first) && !Listens(*memo.second)) continue;
                if (!Touching(m, false)) continue;
                known->seenStep = stepSerial_;
                AddContactEvent(*known, EventKind::Stay, m, known->a != memo.first);
                continue;
            }
            ca = memo.first;
            cb = memo.second;
        } else {
            // Resolved from the objects: a body object is awake itself, a trigger or static
            // collider as awake as the body it rides on (none for a static one).
            const PairSide sa = PairSide::Of(o0);
            const PairSide sb = PairSide::Of(o1);
            if (!sa.world || !sb.world || (!Awake(sa.body) && !Awake(sb.body))) continue;
            const btManifoldPoint& p0 = m.getContactPoint(0);
            ca = sa.collider ? sa.collider : ColliderOf(sa.object, p0.m_index0);
            cb = sb.collider ? sb.collider : ColliderOf(sb.object, p0.m_index1);
            if (!ca || !cb || ca == cb || ca->retired || cb->retired) continue;
            Remember(i, m, ca, cb, kNoPair);
        }
        // Nobody to tell: not tracked (a listener added mid-contact hears an enter).
        if (!Listens(*ca) && !Listens(*cb)) continue;
        const bool trigger = ca->mode == ColliderProxy::Mode::Trigger || cb->mode == ColliderProxy::Mode::Trigger;
        ColliderProxy* const first = ca;
        ColliderProxy* const second = cb;
        const bool swapped = ca->serial > cb->serial;
        if (!Touching(m, trigger)) continue;
        if (swapped) std::swap(ca, cb);
        auto [it, inserted] = pairIndex_.try_emplace(PairKey(*ca, *cb), static_cast<uint32_t>(pairs_.size()));
        const uint32_t pair = it->second;
        EventKind kind = EventKind::Stay;
        if (inserted) {
            pairs_.push_back(PairRecord{ca, cb, stepSerial_, trigger});
            kind = EventKind::Enter;
        } else {
            PairRecord& r = pairs_[pair];
            if (r.seenStep == stepSerial_) continue;
            r.seenStep = stepSerial_;
            if (r.trigger != trigger) {  // the trigger flag changed mid-contact: a new contact
                r.trigger = trigger;
                kind = EventKind::Enter;
            }
        }
        Remember(i, m, first, second, pair);
        AddContactEvent(pairs_[pair], kind, m, swapped);
    }
}

bool WorldImpl::Touching(const btPersistentManifold& m, bool trigger) {
    const int points = m.getNumContacts();
    float nearest = std::numeric_limits<float>::infinity();
    bool pushed = false;
    for (int k = 0; k < points; ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        nearest = std::min(nearest, pt.m_distance1);
        pushed = pushed || pt.m_appliedImpulse > 0;
    }
    // Triggers overlap when the shapes do (their manifolds hold only this step's points);
    // collisions count from the touch distance on, or as soon as the solver pushed.
    return trigger ? nearest <= 0 : (nearest <= kTouchDistance || pushed);
}

void WorldImpl::AddContactEvent(const PairRecord& r, EventKind kind, const btPersistentManifold& m, bool swapped) {
    const size_t index = events_.size();
    events_.push_back(PendingEvent{kind, r.trigger, r.a, r.b});
    if (r.trigger) {
        // Trigger stay also fires in the step of the enter.
        if (kind == EventKind::Enter) events_.push_back(PendingEvent{EventKind::Stay, true, r.a, r.b});
        return;
    }
    if (deliveryRecords_.size() < 2 * events_.size()) deliveryRecords_.resize(2 * events_.size());
    // The records of the sides that listen are filled from the manifold as it is now, in the
    // same pass that sums the impulse on a and the mean contact point. Bullet's normals point
    // into its body 0, so into a unless swapped.
    Collision* records[2] = {Listens(*r.a) ? &deliveryRecords_[2 * index] : nullptr,
                             Listens(*r.b) ? &deliveryRecords_[2 * index + 1] : nullptr};
    const int count = m.getNumContacts();
    const float toA = swapped ? -1.0f : 1.0f;
    for (Collision* c : records)
        if (c) c->contacts.resize(static_cast<size_t>(count));
    Vector3 impulse;
    Vector3 sum;
    for (int k = 0; k < count; ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        const btVector3& n = pt.m_normalWorldOnB;
        const Vector3 normal{n.x() * toA, n.y() * toA, n.z() * toA};
        const Vector3 point = MidPoint(pt.m_positionWorldOnA, pt.m_positionWorldOnB);
        impulse += normal * pt.m_appliedImpulse;
        sum += point;
        for (int side = 0; side < 2; ++side) {
            if (!records[side]) continue;
            ContactPoint& p = records[side]->contacts[static_cast<size_t>(k)];
            p.point = point;
            p.normal = side == 0 ? normal : -normal;
            p.separation = pt.m_distance1;
        }
    }
    // The closing velocity at the mean contact point, as it was before the step.
    const Vector3 mean = sum * (1.0f / static_cast<float>(count));
    const btVector3 centre(mean.x, mean.y, mean.z);
    const Vector3 relativeVelocity = ToVector3(PointVelocity(*r.b, centre) - PointVelocity(*r.a, centre));
    for (int side = 0; side < 2; ++side) {
        if (!records[side]) continue;
        const float sign = side == 0 ? 1.0f : -1.0f;
        records[side]->impulse = impulse * sign;
        records[side]->relativeVelocity = relativeVelocity * sign;
    }
}

void WorldImpl::SweepPairs() {
    for (size_t i = 0; i < pairs_.size();) {
        const PairRecord& r = pairs_[i];
        if (r.seenStep == stepSerial_) {
            ++i;
            continue;
        }
        const bool gone = r.a->retired || r.b->retired;
        if (!gone) {
            // A sleeping body keeps its contacts. A pair with no body left on either side (a
            // body removed or disabled under its colliders, which stay as static ones) can no
            // longer touch: it ends like any other.
            const bool sleeping = (r.a->body || r.b->body) && !Awake(r.a->body) && !Awake(r.b->body);
            if (sleeping) {
                ++i;
                continue;
            }
            events_.push_back(PendingEvent{EventKind::Exit, r.trigger, r.a, r.b});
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
    SceneObject* const owner = self.owner;
    SceneObject* const bodyOwner = self.bodyOwner;
    const Component* const ownQuiet = self.quiet ? self.component : nullptr;
    for (SceneObject* o : {owner, bodyOwner}) {
        if (!o || self.retired || other.retired) continue;
        // The listeners on the object as it is now, in its component order.
        ListenerList& list = o == owner ? self.ownerListeners : self.bodyListeners;
        const bool any = o == owner ? list.Update(*o, ownQuiet, bodyOwner ? nullptr : self.quietBody)
                                    : list.Update(*o, self.quietBody, nullptr);
        if (!any) continue;
        for (size_t k = 0; k < list.Size(); ++k) {
            if (!list.Takes(k)) continue;
            if (self.retired || other.retired) return;
            Component* c = list.At(k);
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

void WorldImpl::DeliverCollision(const PendingEvent& e, bool sideA, Collision& c) {
    ColliderProxy& self = sideA ? *e.a : *e.b;
    ColliderProxy& other = sideA ? *e.b : *e.a;
    if (self.retired || other.retired || !Listens(self)) return;
    if (e.kind == EventKind::Exit) {
        c.impulse = Vector3::Zero;
        c.relativeVelocity = Vector3::Zero;
        c.contacts.clear();
    }
    // Handles naming the same object as the last time this record was used are left as they are.
    Assign(c.collider, other.handle);
    Assign(c.rigidbody, other.bodyHandle);
    Assign(c.otherObject, other.objectHandle);
    for (ContactPoint& p : c.contacts) {
        Assign(p.thisCollider, self.handle);
        Assign(p.otherCollider, other.handle);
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
    // By reference: nothing a callback can reach adds, removes or moves events (or records).
    if (deliveryRecords_.size() < 2 * events_.size()) deliveryRecords_.resize(2 * events_.size());
    for (size_t i = 0; i < events_.size(); ++i) {
        const PendingEvent& e = events_[i];
        if (e.a->retired || e.b->retired) continue;
        if (e.trigger) {
            if (Listens(*e.a)) DeliverTrigger(e.kind, *e.a, *e.b);
            if (!e.a->retired && !e.b->retired && Listens(*e.b)) DeliverTrigger(e.kind, *e.b, *e.a);
        } else {
            if (Listens(*e.a)) DeliverCollision(e, true, deliveryRecords_[2 * i]);
            if (!e.a->retired && !e.b->retired && Listens(*e.b)) DeliverCollision(e, false, deliveryRecords_[2 * i + 1]);
        }
    }
}

}  // namespace engine::detail
