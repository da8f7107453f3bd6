#pragma once
// An axis-aligned box with a rotation given as Euler angles (degrees, the engine's order), and
// the points of it turned about its centre.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

struct RotationBounds {
    engine::Bounds baseBounds;
    engine::Vector3 rotation;  ///< Euler angles, degrees

    /// The rotation turned onto (extents - centre), plus the centre.
    engine::Vector3 RotatedExtents() const;
    /// The eight corners turned about the centre, in the order (+,+,+), (-,+,+), (+,-,+),
    /// (-,-,+), (+,+,-), (-,+,-), (+,-,-), (-,-,-) (a sign is centre +/- extents on that axis).
    std::array<engine::Vector3, 8> RotatedPoints() const;
    /// `pivot` + the rotation of `angles` (Euler degrees) applied to (`point` - `pivot`).
    static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot, engine::Vector3 angles);
};
