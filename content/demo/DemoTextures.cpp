/*
 * Computes two decal textures texel by texel in coordinates from 0 to 1, so the shapes keep their
 * proportions at any size. Both get their soft edges from Smooth and store the shape in alpha
 * through Write. The splat is the union of random discs, fixed by its seed; the brush is a single
 * fading disc.
 */
#include "content/demo/DemoTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Random.h"
#include "engine/math/Mathf.h"

namespace content {

namespace {

struct Blob {
    float x, y, radius;
};

// Eases from 0 at edge0 to 1 at edge1 with level ends; halfway gives 0.5. The edges must differ,
// as their distance is the divisor.
float Smooth(float edge0, float edge1, float v) {
    const float t = engine::Mathf::Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Expects x and y inside the texture and four bytes per texel. Values are clamped, then rounded,
// so 0.5 becomes 128.
void Write(engine::Texture& t, int x, int y, float shade, float alpha) {
    uint8_t* p = &t.MutablePixels()[(static_cast<size_t>(y) * t.Width() + x) * 4];
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
    p[0] = p[1] = p[2] = byte(shade);
    p[3] = byte(alpha);
}

}  // namespace

std::unique_ptr<engine::Texture> BloodSplatTexture(int size, unsigned seed) {
    engine::Rng rng(seed);
    // A ragged centre, droplets thrown out around it, and a few that flew far.
    std::vector<Blob> blobs{{0.5f, 0.5f, 0.2f}};
    for (int i = 0; i < 9; ++i) {
        // Each blob draws angle, distance and radius in that order; changing the order or number
        // of draws changes the splat for a given seed.
        const float a = rng.Range(0.0f, 2.0f * engine::Mathf::PI), d = rng.Range(0.08f, 0.2f);
        blobs.push_back({0.5f + std::cos(a) * d, 0.5f + std::sin(a) * d, rng.Range(0.07f, 0.12f)});
    }
    for (int i = 0; i < 14; ++i) {
        const float a = rng.Range(0.0f, 2.0f * engine::Mathf::PI), d = rng.Range(0.25f, 0.45f);
        // The farthest droplet reaches 0.45 + 0.04 = 0.49 from the centre, just short of the
        // border at 0.5.
        blobs.push_back({0.5f + std::cos(a) * d, 0.5f + std::sin(a) * d, rng.Range(0.012f, 0.04f)});
    }
    auto texture = std::make_unique<engine::Texture>(size, size, "BloodSplat");
    const float texel = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) * texel, v = (y + 0.5f) * texel;
            float cover = 0.0f;
            for (const Blob& b : blobs) {
                const float d = std::hypot(u - b.x, v - b.y);
                // The maximum merges overlapping blobs without adding them up. The edge is 3
                // texels wide at any size.
                cover = std::max(cover, 1.0f - Smooth(b.radius - 1.5f * texel, b.radius + 1.5f * texel, d));
            }
            // Thicker blood is darker; the edge stays bright.
            const float depth = 1.0f - std::hypot(u - 0.5f, v - 0.5f) * 1.6f;
            // Shade is 0.75 at the centre, 0.85 at distance 0.25 and 1 from 0.625 outward.
            Write(*texture, x, y, 1.0f - 0.25f * engine::Mathf::Clamp01(depth), cover);
        }
    return texture;
}

std::unique_ptr<engine::Texture> BrushTexture(int size) {
    auto texture = std::make_unique<engine::Texture>(size, size, "Brush");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Doubled so that 1 is the middle of a side. The brush is opaque up to 0.55 and gone
            // by 1, which leaves the corners clear.
            const float d = std::hypot((x + 0.5f) / size - 0.5f, (y + 0.5f) / size - 0.5f) * 2.0f;
            Write(*texture, x, y, 1.0f, 1.0f - Smooth(0.55f, 1.0f, d));
        }
    return texture;
}

}  // namespace content
