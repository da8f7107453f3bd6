#pragma once
// Geometric predicates of the slicer and the triangulators. Every expression is evaluated in
// single precision in the order written: slicing results must be reproducible bit for bit.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

struct MathUtils {
    /// Squared distances below this (about 1e-5 squared) count as the same point.
    static constexpr float kCoincidentSqrDistance = 9.99999944e-11f;

    /// Intersection of the segment a -> b with the plane through p0 with normal n. On success
    /// `x` is the point and `s` its parameter in [0, 1] along the segment. Fails (x = 0) for a
    /// segment shorter than about 1e-5, a normal shorter than that, a segment parallel to the
    /// plane or one that does not reach it; `s` then holds the computed parameter or 0.
    static bool LinePlaneIntersection(engine::Vector3 a, engine::Vector3 b, engine::Vector3 n, engine::Vector3 p0,
                                      engine::Vector3& x, float& s) {
        x = engine::Vector3::Zero;
        s = 0.0f;
        if ((a - b).SqrMagnitude() < kCoincidentSqrDistance) return false;
        if (n.SqrMagnitude() < kCoincidentSqrDistance) return false;
        s = (n.z * (p0.z - a.z) + (n.x * (p0.x - a.x) + n.y * (p0.y - a.y))) /
            ((b.z - a.z) * n.z + ((b.x - a.x) * n.x + (b.y - a.y) * n.y));
        if (!(s >= 0.0f && s <= 1.0f)) return false;  // also rejects NaN
        x = engine::Vector3(a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s);
        return true;
    }

    /// True when c lies to the right of the directed line a -> b, or on it.
    static bool IsPointOnRightSideOfLine(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
        return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) <= 0.0f;
    }

    /// Segment a1-a2 against b1-b2. Touching and collinear overlaps intersect; segments that
    /// share an end point (within about 1e-5) do not.
    static bool LinesIntersect(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1, engine::Vector2 b2) {
        return LinesIntersectInternal(a1, a2, b1, b2, false);
    }

    /// The same test with shared end points counting as an intersection.
    static bool IsQuadConvex(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1, engine::Vector2 b2) {
        return LinesIntersectInternal(a1, a2, b1, b2, true);
    }

    /// The segment test; `includeSharedEndpoints` is the answer for end points that coincide.
    static bool LinesIntersectInternal(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1, engine::Vector2 b2,
                                       bool includeSharedEndpoints) {
        if ((a1 - b1).SqrMagnitude() < kCoincidentSqrDistance || (a1 - b2).SqrMagnitude() < kCoincidentSqrDistance ||
            (a2 - b1).SqrMagnitude() < kCoincidentSqrDistance || (a2 - b2).SqrMagnitude() < kCoincidentSqrDistance) {
            return includeSharedEndpoints;
        }
        const float d1 = (a1.x - b1.x) * (b2.y - b1.y) - (a1.y - b1.y) * (b2.x - b1.x);
        const float d2 = (a2.x - b1.x) * (b2.y - b1.y) - (a2.y - b1.y) * (b2.x - b1.x);
        if (!((d1 >= 0.0f && d2 <= 0.0f) || (d1 <= 0.0f && d2 >= 0.0f))) return false;
        const float e1 = (a2.y - a1.y) * (b1.x - a1.x) - (a2.x - a1.x) * (b1.y - a1.y);
        const float e2 = (a2.y - a1.y) * (b2.x - a1.x) - (a2.x - a1.x) * (b2.y - a1.y);
        return (e1 >= 0.0f && e2 <= 0.0f) || (e1 <= 0.0f && e2 >= 0.0f);
    }
};
