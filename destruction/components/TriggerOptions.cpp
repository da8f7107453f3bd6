/*
 * Decides whether a collision may set something off, testing contact count, then force, then tag,
 * so the tag list is searched only for hits that are hard enough.
 */
#include "destruction/components/TriggerOptions.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"

bool TriggerOptions::IsTagAllowed(std::string_view tag) const {
    return std::find(triggerAllowedTags.begin(), triggerAllowedTags.end(), tag) != triggerAllowedTags.end();
}

float TriggerOptions::CollisionForce(const engine::Collision& collision) {
    // Impulse is force times time: 2 Ns over a 0.02 s step gives 100 N.
    return collision.impulse.Magnitude() / engine::Time::FixedDeltaTime();
}

bool TriggerOptions::Qualifies(const engine::Collision& collision) const {
    if (collision.ContactCount() == 0) return false;
    // Written as a negated greater-than so that a NaN force is rejected too.
    if (!(CollisionForce(collision) > minimumCollisionForce)) return false;
    const engine::Collider* other = collision.GetContact(0).otherCollider.Get();
    return Admits(other ? std::string_view(other->Owner().Tag()) : std::string_view());
}
