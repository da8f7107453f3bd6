#pragma once
// The demo car, built in code: a low-poly body (lower box, cabin with slanted glass) whose
// faces each have their own part of a 1024-pixel paint texture, so blood and brush strokes
// land where they are painted; the texture shows the paint, glass, lights and grille. Wheels
// are separate objects. The car looks along +X and stands on y = 0.

#include <memory>
#include <vector>

#include "content/demo/UvAtlas.h"
#include "engine/mesh/MeshData.h"
#include "engine/render/Texture.h"

namespace content {

struct CarLayout {
    std::vector<AtlasFace> faces;
    float density = 0.0f;  ///< texture pixels a metre
    int textureSize = 1024;
};

/// The body's faces laid out in the paint texture.
CarLayout CarBodyLayout(int textureSize = 1024);
/// The body mesh of a layout: one island per face, outward normals, white vertex colours.
engine::MeshData CarBodyMesh(const CarLayout& layout);
/// The paint texture of a layout.
std::unique_ptr<engine::Texture> CarPaintTexture(const CarLayout& layout);

/// Wheel centres on the car (radius kWheelRadius).
std::vector<engine::Vector3> CarWheelPositions();
inline constexpr float kWheelRadius = 0.36f;
inline constexpr float kWheelWidth = 0.28f;

}  // namespace content

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace content {

/// Puts the car's body (child "Body", drawn with the car material) and its four wheels under
/// `car`; returns the body's renderer, whose texture takes the paint.
engine::MeshRenderer& AddCarModel(engine::SceneObject& car);

}  // namespace content
