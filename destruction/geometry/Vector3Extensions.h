#pragma once
// Plane-side test shared by the slicer and its callers.

#include "engine/math/Vector3.h"

struct Vector3Extensions {
    /// True when p lies on the side the normal n of the plane through o points to, or on the
    /// plane: n.z(p.z - o.z) + (n.x(p.x - o.x) + n.y(p.y - o.y)) >= 0 in single precision. NaN
    /// anywhere gives false (below).
    static bool IsAbovePlane(engine::Vector3 p, engine::Vector3 n, engine::Vector3 o) {
        return PlaneValue(p, n, o) >= 0.0f;
    }

    /// n.z(p.z - o.z) + (n.x(p.x - o.x) + n.y(p.y - o.y)) in single precision, the value the
    /// side test compares with 0: the signed distance of p from the plane times the length of n.
    static float PlaneValue(engine::Vector3 p, engine::Vector3 n, engine::Vector3 o) {
        return n.z * (p.z - o.z) + (n.x * (p.x - o.x) + n.y * (p.y - o.y));
    }
};
