#pragma once
// Paint targets for the decal suites: flat meshes lying in the XZ plane (facing +Y, the way a
// decal from above sees them) with chosen UV islands, a texture of one known colour, and a
// projection straight down.

#include <cstdint>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace decal_test {

/// One quad of a target: where it lies in the XZ plane (metres) and where in UV.
struct Island {
    engine::Rect world;  ///< x, z of the lower corner, width along x, depth along z
    engine::Rect uv;     ///< u, v of the lower corner, extent along u and v
};

/// The texel colour a fresh target texture has.
inline constexpr uint8_t kBase[4] = {40, 80, 120, 255};

/// A scene object with a mesh of the islands (two triangles each, facing +Y) and a material
/// whose main texture is `textureSize` square, filled with kBase.
engine::SceneObject& MakeTarget(const std::vector<Island>& islands, int textureSize = 100);
/// The 10 × 10 m plane with UV 0..1 across it (10 texels a metre at size 100).
engine::SceneObject& MakePlane(int textureSize = 100);
engine::Texture& TextureOf(engine::SceneObject& target);

/// Looking straight down, decal u along +X and v along +Z.
engine::Quaternion Down();
/// A decal position `height` metres above the point (x, 0, z).
inline engine::Vector3 Above(float x, float z, float height = 1.0f) { return {x, height, z}; }

/// The RGBA bytes of texel (i, j).
std::vector<int> Texel(const engine::Texture& t, int i, int j);

}  // namespace decal_test
