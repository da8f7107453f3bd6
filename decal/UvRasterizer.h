#pragma once
// Finds the texels of a texture that a mesh triangle covers in UV space and hands each, with
// its decal coordinates, to a TexelBlender. Texel (i, j) has its centre at (i + 0.5, j + 0.5)
// in texel space (u × width, v × height, row 0 at v = 0).
//
// - A texel belongs to a triangle when its centre lies inside; a centre exactly on an edge
//   that two triangles share goes to one of them (the edge functions are evaluated the same
//   way from both sides, and the top-left rule breaks the tie), so a decal blends every texel
//   once.
// - Decal coordinates are interpolated from the triangle's corners, so a decal runs on
//   unbroken across a UV seam: the triangles on either side reach it through their own
//   corners in space.
// - An edge on the border of a UV island (no other triangle shares its UVs) also takes the
//   texels its pixel squares touch, painted with extrapolated coordinates in a second pass
//   (PaintBorder), so filtering at the island's edge shows no unpainted line. Islands need a
//   texel of padding between them.
// - A triangle that reaches outside 0..1 in UV (a repeating texture across its seam) wraps
//   around the texture; one inside 0..1 keeps to it.

#include <cstdint>

#include "decal/TexelBlender.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace decal {

struct TexelTriangle {
    engine::Vector2 corner[3];  ///< texel-space corners (u × width, v × height)
    engine::Vector3 decal[3];   ///< decal coordinates (u, v, w) of the corners
    uint8_t openEdges = 0;      ///< bit k: the edge from corner k to corner k + 1 borders a UV island
};

class UvRasterizer {
public:
    UvRasterizer(int width, int height) : width_(width), height_(height) {}

    /// Blends the texels whose centres lie inside the triangle and inside the decal box.
    void PaintInterior(const TexelTriangle& triangle, TexelBlender& blender) const;
    /// Blends the texels outside the triangle that its open edges touch, inside the decal box,
    /// that no triangle of this decal reached yet. Call after every PaintInterior.
    void PaintBorder(const TexelTriangle& triangle, TexelBlender& blender) const;

private:
    void Paint(const TexelTriangle& triangle, bool border, TexelBlender& blender) const;

    int width_;
    int height_;
};

}  // namespace decal
