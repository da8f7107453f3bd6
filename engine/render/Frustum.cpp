/*
 * Derives six inward-facing planes from a matrix and tests boxes and points by their signed
 * distance to them.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    // Clip space: -w <= x, y, z <= w. Each side is the last row plus or minus another row.
    auto row = [&](int r) { return Vector4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    const Vector4 w = row(3);
    int i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4 a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            // For x, -w <= x gives w + x >= 0 and x <= w gives w - x >= 0, hence the two signs.
            const Vector4 p = w + a * sign;
            Vector3 n{p.x, p.y, p.z};
            float len = n.Magnitude();
            if (len <= 0.0f) len = 1.0f;
            planes_[static_cast<size_t>(i++)] = Plane{n / len, p.w / len};
        }
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes_) {
        // How far the box extends along the normal: extents (1, 2, 3) and normal (0, 1, 0) reach
        // 2, so a centre 1.5 behind the plane still passes.
        const float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                            std::fabs(p.normal.z) * box.extents.z;
        if (Vector3::Dot(p.normal, box.center) + p.d + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Plane& p : planes_)
        if (Vector3::Dot(p.normal, point) + p.d < 0.0f) return false;
    return true;
}

}  // namespace engine
