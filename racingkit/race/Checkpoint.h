#pragma once
// A checkpoint of the track: a gate at its object's pose (forward = direction of travel).
// The checkpoints of a stage are the children of the stage manager's checkpoint container,
// in sibling order; the first is the start and finish line.

#include "engine/core/Component.h"
#include "racingkit/race/CheckpointGate.h"

namespace racingkit {

class Checkpoint : public engine::Component {
public:
    float halfWidth = 10.0f;  ///< metres either side of the object
    float halfHeight = 5.0f;  ///< metres above and below it

    /// The gate where the object stands now.
    CheckpointGate Gate() const;
};

}  // namespace racingkit
