#pragma once
// Feeds the event dispatcher on its own object from Input every frame: the left mouse button
// as pointer -1 and every finger as its id, in the order the presses, moves and releases
// happened. Only the current dispatcher (the first enabled one) is fed.

#include "engine/core/Component.h"

namespace engine {

class StandardInputModule : public Component {
public:
    /// Kept for content that asks for it; this module always processes input (there is no
    /// focus or device switch for it to wait on).
    bool ForceModuleActive() const { return forceModuleActive_; }
    void SetForceModuleActive(bool v) { forceModuleActive_ = v; }

    void OnUpdate() override;

private:
    bool forceModuleActive_ = false;
    bool warned_ = false;
};

}  // namespace engine
