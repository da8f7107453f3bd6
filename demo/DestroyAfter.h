#pragma once
// Base of the components that remove their object after a while: it counts the game time the
// object has lived, frame by frame.

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"

class DestroyAfter : public engine::Component {
protected:
    /// Adds the frame's game time; destroys the object once it has lived more than `seconds`.
    void Age(float seconds);

private:
    engine::NotCopied<float> age_;
};
