#pragma once
// Where a ray meets the mesh of a scene object: the nearest triangle of its MeshFilter's mesh
// whose outer side faces the ray. Painting tools aim decals with it (a collider is only an
// approximation of the surface).

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace decal {

struct MeshHit {
    engine::Vector3 point;   ///< world position
    engine::Vector3 normal;  ///< unit, world space, out of the surface
    float distance = 0.0f;   ///< metres along the ray
    engine::Vector2 uv;      ///< texture coordinates at the point
    int triangle = -1;       ///< index of the triangle in the mesh's index buffer, in threes
};

/// Nothing when the object has no mesh or the ray misses it within `maxDistance`.
std::optional<MeshHit> RaycastMesh(const engine::SceneObject& target, const engine::Ray& ray,
                                   float maxDistance = engine::Mathf::Infinity);

}  // namespace decal
