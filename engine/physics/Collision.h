#pragma once
// What a collision callback receives. Everything is seen from the receiving side: the
// "other" fields name what it hit, normals point out of the other collider into this side,
// and the impulse is the one applied to this side. Handles read empty once their target is
// destroyed, so a copied record can be kept across frames.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct ContactPoint {
    Vector3 point;            ///< world position, metres (midway between the two surfaces)
    Vector3 normal;           ///< unit; points out of the other collider into this one
    float separation = 0.0f;  ///< metres between the surfaces; negative while they overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    /// The other collider.
    Ref<Collider> collider;
    /// The other collider's body; empty for a static collider.
    Ref<Rigidbody> rigidbody;
    /// What was hit: the other body's object, or the other collider's object when static.
    Ref<SceneObject> otherObject;
    /// Sum of the normal impulses the contact applied to this side in this step, N·s.
    Vector3 impulse;
    /// Velocity of the other side relative to this one at the contact, m/s, as it was before
    /// this step resolved the contact (the closing velocity on the first contact).
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
    Collider* GetCollider() const { return collider.Get(); }
    Rigidbody* GetRigidbody() const { return rigidbody.Get(); }
    SceneObject* GetObject() const { return otherObject.Get(); }
};

}  // namespace engine
