#pragma once
// What a collider asks the physics world to build, in engine types: the collider kinds tell
// the world their geometry through this record and never see the physics library.

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace engine::detail {

struct ShapeDesc {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::None;
    Vector3 center;         ///< offset in the collider object's local space
    Vector3 size;           ///< box: full size
    float radius = 0.0f;    ///< sphere, capsule
    float height = 0.0f;    ///< capsule: end to end, caps included
    int axis = 1;           ///< capsule: 0 = X, 1 = Y, 2 = Z
    const Mesh* mesh = nullptr;
    bool convex = false;    ///< mesh: build the convex hull
};

}  // namespace engine::detail
