#pragma once
// Which of the player's colliders are inside a trigger. The player's vehicle touches a trigger
// with each of its colliders, and each enters and leaves on its own; the vehicle is in while
// any of them is. A collider that left the physics world (its car destroyed or deactivated)
// ends its contact without an exit, so it is dropped as soon as it is seen gone.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class PlayerContacts {
public:
    /// The tag of the player's vehicle and its colliders.
    static constexpr const char* kPlayerTag = "Player";

    /// True for a collider tagged "Player".
    static bool IsPlayer(const engine::Collider& c);

    /// A collider of the player came in (others are ignored).
    void Enter(engine::Collider& c);
    /// A collider of the player left.
    void Exit(engine::Collider& c);
    /// Some collider of the player is inside.
    bool Any();

private:
    std::vector<engine::Ref<engine::Collider>> inside_;
};
