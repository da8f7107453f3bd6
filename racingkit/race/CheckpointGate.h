#pragma once
// A checkpoint as plain geometry: a rectangle standing across the track at `position`, facing
// the direction of travel. A racer passes it when the segment of its last move crosses the
// rectangle's plane from behind to in front, inside the rectangle. Moving backwards over it
// does not count, nor does driving round it.

#include "engine/math/Vector3.h"

namespace racingkit {

struct CheckpointGate {
    engine::Vector3 position;
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};  ///< unit, direction of travel
    engine::Vector3 right{1.0f, 0.0f, 0.0f};    ///< unit, across the track
    engine::Vector3 up{0.0f, 1.0f, 0.0f};       ///< unit
    float halfWidth = 8.0f;   ///< metres either side of the centre
    float halfHeight = 4.0f;  ///< metres above and below the centre

    /// The move from `from` to `to` goes through the gate in the direction of travel.
    bool Crossed(engine::Vector3 from, engine::Vector3 to) const;
};

}  // namespace racingkit
