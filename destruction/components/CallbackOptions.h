#pragma once
// The events a fracture or slice raises for the designer's wiring: `onFracture` when a
// fracture is set off (by what, on which object, where), `onCompleted` when the pieces exist.
// Either may be absent. Shared by reference between a component and the copies it hands to
// its fragments (and, for prefractured props, with their fragments' completion event).

#include <memory>

#include "engine/core/SceneEvent.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

/// Raised when a fracture is triggered: the instigating collider (nullptr for keys and
/// calls), the object that breaks, and the world point of the trigger.
using FractureEvent = engine::SceneEvent<engine::Collider*, engine::SceneObject*, engine::Vector3>;
/// Raised when a fracture or slice is done.
using CompletedEvent = engine::SceneEvent<>;

struct CallbackOptions {
    std::shared_ptr<FractureEvent> onFracture;    ///< absent until content sets one
    std::shared_ptr<CompletedEvent> onCompleted;  ///< absent until content sets one

    /// Raises onFracture with these arguments when it is present.
    void CallOnFracture(engine::Collider* instigator, engine::SceneObject* fracturedObject, engine::Vector3 point) const {
        if (onFracture) onFracture->Invoke(instigator, fracturedObject, point);
    }
    /// Raises onCompleted when it is present.
    void CallOnCompleted() const {
        if (onCompleted) onCompleted->Invoke();
    }
};
