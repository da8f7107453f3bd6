/*
 * Packs flat faces into one square texture at a shared density. Pack measures each face along its
 * own axes, orders them by height and retries Layout at falling densities until the rows fit, then
 * derives the corner coordinates from that placement. LocalMetres goes the other way, from a texel
 * to a point on the face, and needs the density that Pack reported.
 */
#include "content/demo/UvAtlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace content {

using engine::Vector2;
using engine::Vector3;

namespace {

/// The face's lower corner along u and v, and its extent.
void Measure(const AtlasFace& f, Vector2& low, Vector2& extent) {
    // The bounds start inverted so that the first corner replaces them; a face needs at least one
    // corner for its extent to mean anything.
    float u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
    for (const Vector3& c : f.corners) {
        const float u = Vector3::Dot(c, f.uAxis), v = Vector3::Dot(c, f.vAxis);
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    low = {u0, v0};
    extent = {u1 - u0, v1 - v0};
}

/// Rows of faces at `density`; false when they overflow the square.
bool Layout(std::vector<AtlasFace>& faces, const std::vector<size_t>& order, int size, int padding, float density) {
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        AtlasFace& f = faces[i];
        // Rounded up to reserve whole pixels: 1.234 m at density 100 with padding 2 takes 124 + 4
        // = 128.
        const int w = static_cast<int>(std::ceil(f.extent.x * density)) + 2 * padding;
        const int h = static_cast<int>(std::ceil(f.extent.y * density)) + 2 * padding;
        if (w > size) return false;
        // The row height must be added to y before it is cleared.
        if (x + w > size) x = 0, y += rowHeight, rowHeight = 0;
        if (y + h > size) return false;
        // Keeps the unrounded size, so that one metre is exactly density pixels on every face.
        f.pixels = engine::Rect(static_cast<float>(x + padding), static_cast<float>(y + padding), f.extent.x * density,
                                f.extent.y * density);
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    return true;
}

}  // namespace

bool UvAtlas::Pack(std::vector<AtlasFace>& faces, int size, int padding, float maxDensity, float* densityOut) {
    std::vector<Vector2> lows(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) Measure(faces[i], lows[i], faces[i].extent);
    std::vector<size_t> order(faces.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts indices, leaving the caller's faces in place; stability makes equal heights keep their
    // order, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return faces[a].extent.y > faces[b].extent.y; });
    // Shrinks by 3 percent a try, as in 100, 97, 94.09, so the result can lie slightly below the
    // true best. Each try overwrites the rectangles of the last.
    float density = maxDensity;
    while (density >= 1.0f && !Layout(faces, order, size, padding, density)) density *= 0.97f;
    if (density < 1.0f) return false;
    for (size_t i = 0; i < faces.size(); ++i) {
        AtlasFace& f = faces[i];
        f.uv.clear();
        for (const Vector3& c : f.corners) {
            const float u = (Vector3::Dot(c, f.uAxis) - lows[i].x) * density + f.pixels.x;
            const float v = (Vector3::Dot(c, f.vAxis) - lows[i].y) * density + f.pixels.y;
            f.uv.emplace_back(u / static_cast<float>(size), v / static_cast<float>(size));
        }
    }
    if (densityOut) *densityOut = density;
    return true;
}

Vector2 UvAtlas::LocalMetres(const AtlasFace& face, float density, int x, int y) {
    // The half samples the pixel's centre: with the face at pixel 2 and density 100, x = 2 gives
    // 0.005 m. Padding pixels give values outside the face's extent.
    return {(static_cast<float>(x) + 0.5f - face.pixels.x) / density,
            (static_cast<float>(y) + 0.5f - face.pixels.y) / density};
}

}  // namespace content
