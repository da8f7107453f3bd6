/*
 * Turns points about a pivot by taking their offset from it, rotating that and adding the pivot
 * back; the box's corners use its centre as pivot.
 */
#include "destruction/components/RotationBounds.h"

using engine::Quaternion;
using engine::Vector3;

Vector3 RotationBounds::RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles) {
    return pivot + Quaternion::Euler(angles) * (point - pivot);
}

Vector3 RotationBounds::RotatedExtents() const {
    const Vector3 c = baseBounds.center;
    return Quaternion::Euler(rotation) * (baseBounds.extents - c) + c;
}

std::array<Vector3, 8> RotationBounds::RotatedPoints() const {
    const Vector3 c = baseBounds.center;
    const Vector3 e = baseBounds.extents;
    std::array<Vector3, 8> points;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the minus side on x, y and z: i = 5 gives (-,+,-).
        const Vector3 corner(c.x + ((i & 1) ? -e.x : e.x), c.y + ((i & 2) ? -e.y : e.y), c.z + ((i & 4) ? -e.z : e.z));
        points[static_cast<size_t>(i)] = RotatePointAroundPivot(corner, c, rotation);
    }
    return points;
}
