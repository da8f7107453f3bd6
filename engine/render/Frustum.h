#pragma once
// The six planes of a view volume, taken from a world-to-clip matrix (OpenGL clip space), for
// culling: a box is outside when it lies wholly behind one plane.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Frustum {
public:
    explicit Frustum(const Matrix4x4& worldToClip);

    /// True unless the box is certainly outside (boxes near a corner may pass: conservative).
    bool Intersects(const Bounds& box) const;
    bool Contains(Vector3 point) const;

private:
    struct Plane {
        Vector3 normal;  ///< points into the volume
        float d = 0.0f;
    };
    std::array<Plane, 6> planes_;
};

}  // namespace engine
