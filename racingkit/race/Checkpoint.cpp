/*
 * Combines the object's current position and axes with the two half sizes, so a moved checkpoint
 * needs a fresh Gate call.
 */
#include "racingkit/race/Checkpoint.h"

#include "engine/core/Transform.h"

namespace racingkit {

CheckpointGate Checkpoint::Gate() const {
    const engine::Transform& t = GetTransform();
    CheckpointGate gate;
    gate.position = t.Position();
    gate.forward = t.Forward();
    gate.right = t.Right();
    gate.up = t.Up();
    gate.halfWidth = halfWidth;
    gate.halfHeight = halfHeight;
    return gate;
}

}  // namespace racingkit
