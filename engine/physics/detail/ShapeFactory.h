#pragma once
// Private to engine/physics: builds Bullet shapes from a collider's description at a given
// world scale, with the volume and centre the mass distribution needs.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/physics/detail/ShapeDesc.h"

namespace engine::detail {

/// Room for a box, sphere or capsule shape inside the record that uses it, so a step's walk
/// over many bodies finds their shapes beside their records instead of all over the heap.
struct alignas(16) ShapeStorage {
    static constexpr size_t kSize = std::max({sizeof(btBoxShape), sizeof(btSphereShape), sizeof(btCapsuleShape),
                                              sizeof(btCapsuleShapeX), sizeof(btCapsuleShapeZ)});
    unsigned char bytes[kSize];
};

/// Deletes a shape made on the heap; one made in a ShapeStorage is only destroyed.
struct ShapeDeleter {
    bool inPlace = false;
    void operator()(btCollisionShape* shape) const {
        if (inPlace)
            shape->~btCollisionShape();
        else
            delete shape;
    }
};
using ShapePtr = std::unique_ptr<btCollisionShape, ShapeDeleter>;

struct BuiltShape {
    ShapePtr shape;                             ///< nullptr: nothing to build (no mesh, empty mesh)
    std::unique_ptr<btTriangleMesh> triangles;  ///< storage of a static triangle-mesh shape
    /// Where the shape's own origin sits in the collider object's frame (rotation and position
    /// only; the scale is already in the shape), metres.
    btVector3 offset{0, 0, 0};
    float volume = 0.0f;  ///< m³, for sharing a body's mass among its colliders
};

/// `needConvex` forces a hull for meshes (parts of bodies and triggers). `context` names the
/// object in warnings. A box, sphere or capsule is made in `storage`, which must hold no live
/// shape then and outlive the result; other shapes go on the heap.
BuiltShape BuildShape(const ShapeDesc& desc, Vector3 scale, bool needConvex, std::string_view context,
                      ShapeStorage& storage);

}  // namespace engine::detail
