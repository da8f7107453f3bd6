#pragma once
// Private to engine/physics: builds Bullet shapes from a collider's description at a given
// world scale, with the volume and centre the mass distribution needs.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/physics/detail/ShapeDesc.h"

namespace engine::detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;    ///< nullptr: nothing to build (no mesh, empty mesh)
    std::unique_ptr<btTriangleMesh> triangles;  ///< storage of a static triangle-mesh shape
    /// Where the shape's own origin sits in the collider object's frame (rotation and position
    /// only; the scale is already in the shape), metres.
    btVector3 offset{0, 0, 0};
    float volume = 0.0f;  ///< m³, for sharing a body's mass among its colliders
};

/// `needConvex` forces a hull for meshes (parts of bodies and triggers). `context` names the
/// object in warnings.
BuiltShape BuildShape(const ShapeDesc& desc, Vector3 scale, bool needConvex, std::string_view context);

}  // namespace engine::detail
