#pragma once
// What a decal looks like and how far it reaches: its tint and opacity, the size of the square
// it covers, its turn about the projection direction, the depth of its projection box and
// whether it paints or erases. Sizes are in decimetres, the scale of the marks decals make (a
// size-6 splat is 60 cm across).

#include "engine/math/Color.h"

namespace decal {

enum class DecalMode {
    Paint,  ///< blends the tinted decal texture over the texels
    Erase   ///< blends the texels back toward what they were before the first paint
};

struct DecalOptions {
    /// Multiplies the decal texture; its alpha is the opacity (0..1).
    engine::Color color = engine::Color::White;
    /// Decimetres: the side of the square the decal covers across the projection direction.
    float size = 1.0f;
    /// Degrees the decal is turned about the projection direction.
    float angle = 0.0f;
    /// Decimetres the projection box reaches on either side of the decal's position along
    /// its direction; 0 reaches as far as `size`.
    float depth = 0.0f;
    DecalMode mode = DecalMode::Paint;

    /// Metres in one unit of `size` and `depth`.
    static constexpr float kMetresPerUnit = 0.1f;
};

}  // namespace decal
