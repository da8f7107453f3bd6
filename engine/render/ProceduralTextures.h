#pragma once
// Textures generated in code for tracks and grounds: an asphalt road with edge lines and a
// dashed centre line, a mottled ground (grass, sand, dirt) and a checker board. Each is
// seamless along its tiling directions, so a plane can repeat it (ProceduralMeshes' uvRepeat).
// The caller owns the texture: hand it to the engine with Assets().Adopt(...).

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine::procedural {

struct RoadStyle {
    Color asphalt{0.24f, 0.25f, 0.27f, 1.0f};
    Color edgeLine{0.93f, 0.93f, 0.90f, 1.0f};
    Color centreLine{0.96f, 0.80f, 0.20f, 1.0f};
    float edgeInset = 0.06f;   ///< edge lines this far in from the sides, in fractions of the width
    float lineWidth = 0.025f;  ///< fractions of the width
    int dashes = 2;            ///< centre dashes per texture length (0: no centre line)
    uint32_t seed = 1;
};

/// A road running along the texture's v direction, `size` pixels square.
std::unique_ptr<Texture> RoadTexture(int size = 256, const RoadStyle& style = {});
/// Mottled ground of `base` with darker and lighter patches, tiling in both directions.
std::unique_ptr<Texture> GroundTexture(int size = 256, Color base = {0.36f, 0.55f, 0.26f, 1.0f}, uint32_t seed = 7);
/// `cells` by `cells` squares of two colours.
std::unique_ptr<Texture> CheckerTexture(int size, int cells, Color a, Color b);

/// One bay of a building's front: a window with a frame on a plain wall; a face whose
/// texture coordinates run to (bays, floors) shows a grid of them. Some windows are lit
/// (`litShare` of them, chosen by `seed`), which needs more than one bay per texture, so the
/// texture holds `bays` by `bays` windows.
std::unique_ptr<Texture> WindowTexture(int size, int bays, Color wall, Color glass, Color lit, float litShare,
                                       uint32_t seed = 3);

}  // namespace engine::procedural
