#pragma once
// A prefractured fragment, frozen in place until a qualifying hit: a collision harder than the
// trigger options' minimum force, or a collider entering its trigger, from an object the tag
// filter lets through (the trigger type is not consulted). Releasing frees every motion axis,
// of this fragment or, with `unfreezeAll`, of every active fragment of the same set (under the
// same parent), and raises onFractureCompleted once. A fragment changes state once.

#include <memory>

#include "destruction/components/CallbackOptions.h"
#include "destruction/components/TriggerOptions.h"
#include "engine/core/Component.h"

class UnfreezeFragment : public engine::Component {
public:
    std::shared_ptr<TriggerOptions> triggerOptions = std::make_shared<TriggerOptions>();
    bool unfreezeAll = true;
    std::shared_ptr<CompletedEvent> onFractureCompleted;  ///< absent unless the prefracture set one
    bool isFrozen = true;

    /// Releases this fragment or the whole set, then raises onFractureCompleted.
    void Unfreeze();
    /// Frees this fragment's body.
    void UnfreezeThis();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
