/*
 * Ties a collider's enabled state to its record in the physics world. Enabling asks the current
 * world to add the collider; disabling, destroying and the destructor ask the world named in that
 * record to remove it. Setters store their value in the component and pass the change on only
 * while a record exists, so they also work before the collider is enabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine {

namespace detail {
WorldImpl* CurrentWorldOrReport(std::string_view context);
}

Collider::~Collider() {
    if (detail::ColliderProxy* p = proxy_.value) p->world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (detail::WorldImpl* w = detail::CurrentWorldOrReport(Owner().Name())) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (detail::ColliderProxy* p = proxy_.value) p->world->RemoveCollider(*this);
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    material_ = material;
    if (detail::ColliderProxy* p = proxy_.value) p->world->MaterialChanged(*p);
}

void Collider::ShapeChanged() {
    if (detail::ColliderProxy* p = proxy_.value) p->world->RebuildCollider(*p);
}

Bounds Collider::GetBounds() const {
    const detail::ColliderProxy* p = proxy_.value;
    return p ? p->world->ColliderBounds(*p) : Bounds();
}

bool Collider::InWorld() const {
    const detail::ColliderProxy* p = proxy_.value;
    return p && p->mode != detail::ColliderProxy::Mode::Shapeless;
}

// With a record, the world's own answer counts, and a shapeless collider has no body. Otherwise
// the walk starts at the collider's own object and passes over disabled bodies, so an enabled one
// on the grandparent is found behind a disabled one on the parent.
Rigidbody* Collider::AttachedRigidbody() const {
    if (const detail::ColliderProxy* p = proxy_.value) {
        if (p->mode == detail::ColliderProxy::Mode::Shapeless) return nullptr;
        return p->body ? p->body->component : nullptr;
    }
    // Not in the world: the body it would be a part of.
    for (const SceneObject* o = &Owner(); o; o = o->Parent())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>())
            if (rb->Enabled()) return rb;
    return nullptr;
}

}  // namespace engine
