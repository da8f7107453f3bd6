#pragma once
// Lays flat faces out side by side in one texture, at one texel density and with padding
// between them, so that every face has texels of its own (what decals need: a texel painted
// on the hood shows on the hood only). Faces are packed in rows, tallest first.

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace content {

struct AtlasFace {
    std::vector<engine::Vector3> corners;  ///< a convex outline, in order
    engine::Vector3 uAxis;                 ///< unit direction of the face's texture u, in its plane
    engine::Vector3 vAxis;                 ///< unit direction of its texture v
    engine::Vector3 outward;               ///< the side it is seen from
    int kind = 0;                          ///< what the caller paints on it
    // Filled by Pack:
    engine::Vector2 extent;           ///< metres along u and v
    engine::Rect pixels;              ///< where it lies in the texture, padding not included
    std::vector<engine::Vector2> uv;  ///< texture coordinates of the corners
};

class UvAtlas {
public:
    /// Places the faces in a `size`-pixel square texture with `padding` pixels around each,
    /// at the highest density (pixels a metre) that fits, up to `maxDensity`. False when
    /// they cannot fit at one pixel a metre.
    static bool Pack(std::vector<AtlasFace>& faces, int size, int padding, float maxDensity, float* density = nullptr);
    /// Face-local metres (along u, v from the face's lower corner) of texture pixel (x, y).
    static engine::Vector2 LocalMetres(const AtlasFace& face, float density, int x, int y);
};

}  // namespace content
