/*
 * Turns the first qualifying collision or trigger entry into a release. Both handlers test
 * isFrozen first, and UnfreezeThis clears it, so fragments released along with their set ignore
 * later hits and do not raise the event again.
 */
#include "destruction/components/UnfreezeFragment.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void UnfreezeFragment::OnCollisionEnter(const engine::Collision& collision) {
    if (!isFrozen || collision.ContactCount() == 0) return;
    if (triggerOptions->Qualifies(collision)) Unfreeze();
}

void UnfreezeFragment::OnTriggerEnter(engine::Collider& other) {
    if (!isFrozen) return;
    if (triggerOptions->Admits(other.Owner().Tag())) Unfreeze();
}

void UnfreezeFragment::Unfreeze() {
    const engine::SceneObject* set = Owner().Parent();
    if (unfreezeAll && set) {
        // The search starts at the parent, so it covers siblings as well; UnfreezeThis is called
        // on them because Unfreeze would start another pass over the set.
        for (UnfreezeFragment* fragment : set->GetComponentsInChildren<UnfreezeFragment>()) fragment->UnfreezeThis();
    } else {
        UnfreezeThis();
    }
    if (onFractureCompleted) onFractureCompleted->Invoke();
}

void UnfreezeFragment::UnfreezeThis() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetConstraints(engine::RigidbodyConstraints::None);
    isFrozen = false;
}
