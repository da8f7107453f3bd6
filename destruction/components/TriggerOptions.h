#pragma once
// What may set off a fracture or release a prefractured fragment: the kind of trigger, the
// force a collision must exceed, and an optional filter on the tag of the other object.
// Shared by reference between a component and the copies it hands to its fragments.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {
struct Collision;
}

/// What starts a Fracture.
enum class TriggerType : int32_t {
    Collision = 0,  ///< a collision harder than the minimum force
    Trigger = 1,    ///< a collider entering the object's trigger
    Keyboard = 2,   ///< a key press
};

struct TriggerOptions {
    TriggerType triggerType = TriggerType::Collision;
    float minimumCollisionForce = 0.0f;  ///< newtons; a collision must exceed it (strictly)
    bool filterCollisionsByTag = false;  ///< only objects with an allowed tag may trigger
    std::vector<std::string> triggerAllowedTags;
    engine::KeyCode triggerKey = engine::KeyCode::None;  ///< for TriggerType::Keyboard

    /// `tag` is in the allowed list (exact comparison).
    bool IsTagAllowed(std::string_view tag) const;
    /// The filter lets an object with `tag` through: it is off, or the tag is allowed.
    bool Admits(std::string_view tag) const { return !filterCollisionsByTag || IsTagAllowed(tag); }
    /// Force of a collision: the length of its total impulse over the fixed step, newtons.
    static float CollisionForce(const engine::Collision& collision);
    /// A collision that qualifies: it has a contact, its force exceeds the minimum, and the
    /// object of the first contact's other collider passes the tag filter.
    bool Qualifies(const engine::Collision& collision) const;
};
