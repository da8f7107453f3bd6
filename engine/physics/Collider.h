#pragma once
// Base of the collision shapes. A collider on an object with a Rigidbody, or below one, is a
// part of that body (the nearest one up the hierarchy); otherwise it is static. A trigger
// reports overlaps instead of colliding. The collider is in the physics world while it is
// enabled on an object active in the hierarchy: it joins in OnEnable and leaves in OnDisable,
// and queries see both at once.
//
// Kinds: BoxCollider, SphereCollider, CapsuleCollider, MeshCollider. A copy (Instantiate)
// copies the settings and builds its own shape when it is enabled.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/detail/ShapeDesc.h"
#include "engine/core/NotCopied.h"

namespace engine {

class Rigidbody;

namespace detail {
struct ColliderProxy;
class WorldImpl;
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger_; }
    /// A trigger overlaps other colliders and reports it instead of colliding.
    void SetTrigger(bool trigger);

    const PhysicsMaterial& GetMaterial() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);

    /// World-space box around the shape; an empty box at the origin while the collider is
    /// not in the physics world (disabled, inactive object, no shape).
    Bounds GetBounds() const;
    /// The body this collider is a part of: the nearest enabled Rigidbody on its object or
    /// above it, nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    /// In the physics world with a shape: contacts and queries see it.
    bool InWorld() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    /// The geometry to build, in this object's local space.
    virtual detail::ShapeDesc Describe() const = 0;
    /// Kinds call this after changing their geometry; the shape is rebuilt at once.
    void ShapeChanged();

private:
    friend class detail::WorldImpl;

    bool trigger_ = false;
    PhysicsMaterial material_;
    NotCopied<detail::ColliderProxy*> proxy_;  ///< world record while enabled
};

}  // namespace engine
