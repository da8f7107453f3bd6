/*
 * Holds a list of player colliders without duplicates, filled by Enter and emptied by Exit.
 */
#include "game/modes/mode10/PlayerContacts.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

bool PlayerContacts::IsPlayer(const engine::Collider& c) { return c.Owner().CompareTag(kPlayerTag); }

void PlayerContacts::Enter(engine::Collider& c) {
    if (!IsPlayer(c)) return;
    const engine::Ref<engine::Collider> ref(&c);
    if (std::find(inside_.begin(), inside_.end(), ref) == inside_.end()) inside_.push_back(ref);
}

void PlayerContacts::Exit(engine::Collider& c) {
    std::erase(inside_, engine::Ref<engine::Collider>(&c));
}

bool PlayerContacts::Any() {
    // Prunes before answering, so a collider that was destroyed or left the world cannot keep the
    // vehicle counted as inside.
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& c) { return !c || !c->InWorld(); });
    return !inside_.empty();
}
