/*
 * Tests a move against the gate by signed distances to its plane.
 */
#include "racingkit/race/CheckpointGate.h"

#include <cmath>

namespace racingkit {

using engine::Vector3;

bool CheckpointGate::Crossed(Vector3 from, Vector3 to) const {
    const float before = Vector3::Dot(from - position, forward);
    const float after = Vector3::Dot(to - position, forward);
    if (!(before < 0.0f && after >= 0.0f)) return false;
    // Share of the move made at the plane: distances -2 and 6 give 0.25. The signs differ, so the
    // divisor is never zero.
    const float t = before / (before - after);
    const Vector3 at = Vector3::LerpUnclamped(from, to, t) - position;
    return std::fabs(Vector3::Dot(at, right)) <= halfWidth && std::fabs(Vector3::Dot(at, up)) <= halfHeight;
}

}  // namespace racingkit
