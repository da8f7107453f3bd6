#pragma once
// The box a decal is projected through, centred on the decal's world position: it reaches
// `depth` either way along the rotation's forward (+Z) axis, the projection direction, and
// across it the rotation's right and up axes, turned by the decal's angle, span a square of
// side `size` (both in the options' decimetres). A world point maps to decal coordinates
// (u, v, w): u and v run 0..1 across the square (u along the turned right axis, v along the
// turned up axis) and w runs 0..1 from the near face of the box to the far one. A point is
// inside the box when all three are in 0..1.

#include "decal/DecalOptions.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace decal {

class DecalProjector {
public:
    DecalProjector(engine::Vector3 position, engine::Quaternion rotation, const DecalOptions& options);

    /// False for a size or depth that is not positive and finite, or a position or rotation
    /// that is not finite; such a decal covers nothing.
    bool Valid() const { return valid_; }
    /// Unit projection direction in world space.
    engine::Vector3 Direction() const { return direction_; }
    /// Decal coordinates of a world point.
    engine::Vector3 ToDecal(engine::Vector3 world) const;

private:
    engine::Vector3 position_;
    engine::Vector3 right_;      ///< world axis of u, scaled by 1 / size
    engine::Vector3 up_;         ///< world axis of v, scaled by 1 / size
    engine::Vector3 forward_;    ///< world axis of w, scaled by 1 / (2 depth)
    engine::Vector3 direction_;  ///< unit forward
    float size_ = 1.0f;          ///< metres
    float depth_ = 1.0f;         ///< metres either way
    engine::Quaternion frame_;
    bool valid_ = false;
};

}  // namespace decal
