/*
 * Paints square textures pixel by pixel on the CPU. Each generator clamps its size, turns pixel
 * centres into fractions of the texture or of a bay where it needs them, picks one colour per
 * pixel and hands the finished texture to the caller. The mottling comes from a lattice of random
 * values that wraps round at its edges, so the noise repeats without a seam. The seed is what sets
 * that lattice and which windows are lit.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Random.h"

namespace engine::procedural {

namespace {

/// Smooth value noise on a `cells`-periodic lattice, in 0..1, so the texture tiles.
class TilingNoise {
public:
    // `cells_` must stay declared before `values_`: members are initialised in declaration order,
    // and the lattice is sized from the clamped count.
    TilingNoise(int cells, uint32_t seed) : cells_(std::max(1, cells)), values_(static_cast<size_t>(cells_ * cells_)) {
        Rng rng(seed);
        for (float& v : values_) v = rng.Value();
    }
    // Blends the four lattice values around the point, first along x, then along y. With 8 cells,
    // u = 0.99 gives x = 7.92, so the corners are columns 7 and 8, and 8 wraps to 0: the right
    // edge runs into the left one.
    float At(float u, float v) const {
        const float x = u * static_cast<float>(cells_), y = v * static_cast<float>(cells_);
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float tx = Smooth(x - static_cast<float>(x0)), ty = Smooth(y - static_cast<float>(y0));
        const float a = Lattice(x0, y0), b = Lattice(x0 + 1, y0), c = Lattice(x0, y0 + 1), d = Lattice(x0 + 1, y0 + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

private:
    // Eases the blend so that its slope is zero at 0 and 1, which hides creases at cell borders;
    // 0.25 becomes 0.156.
    static float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }
    float Lattice(int x, int y) const {
        // The remainder of a negative number is negative in C++, hence the added `cells_`: with 8
        // cells, -1 gives 7.
        x = ((x % cells_) + cells_) % cells_;
        y = ((y % cells_) + cells_) % cells_;
        return values_[static_cast<size_t>(y * cells_ + x)];
    }
    int cells_;
    std::vector<float> values_;
};

// Scales brightness and leaves alpha alone; factors above 1 brighten and are not clamped here.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

void Put(Texture& t, int x, int y, Color c) { t.SetPixel(x, y, c); }

}  // namespace

std::unique_ptr<Texture> RoadTexture(int size, const RoadStyle& style) {
    size = std::clamp(size, 8, 4096);
    auto tex = std::make_unique<Texture>(size, size, "Road");
    const TilingNoise coarse(8, style.seed), fine(64, style.seed + 1);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / s;
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / s;
            // With noise in 0..1 the factor runs from 0.83 to 1.09: broad patches from the coarse
            // lattice, a small speckle from the fine one.
            Color c = Shade(style.asphalt, 0.88f + 0.16f * coarse.At(u, v) + 0.10f * (fine.At(u, v) - 0.5f));
            const bool edge = std::fabs(u - style.edgeInset) < style.lineWidth * 0.5f ||
                              std::fabs(u - (1.0f - style.edgeInset)) < style.lineWidth * 0.5f;
            // The first half of each period is painted: two dashes cover v 0 to 0.25 and 0.5 to
            // 0.75. The count is whole, so the rhythm carries on when the texture repeats.
            const bool dashOn = style.dashes > 0 && std::fmod(v * static_cast<float>(style.dashes), 1.0f) < 0.5f;
            const bool centre = dashOn && std::fabs(u - 0.5f) < style.lineWidth * 0.5f;
            if (edge) c = style.edgeLine;
            if (centre) c = style.centreLine;
            Put(*tex, x, y, c);
        }
    }
    return tex;
}

std::unique_ptr<Texture> GroundTexture(int size, Color base, uint32_t seed) {
    size = std::clamp(size, 8, 4096);
    auto tex = std::make_unique<Texture>(size, size, "Ground");
    const TilingNoise patches(6, seed), grain(48, seed + 1);
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / s, v = (static_cast<float>(y) + 0.5f) / s;
            Put(*tex, x, y, Shade(base, 0.80f + 0.30f * patches.At(u, v) + 0.14f * (grain.At(u, v) - 0.5f)));
        }
    return tex;
}

std::unique_ptr<Texture> CheckerTexture(int size, int cells, Color a, Color b) {
    size = std::clamp(size, 2, 4096);
    cells = std::clamp(cells, 1, size);
    auto tex = std::make_unique<Texture>(size, size, "Checker");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division maps pixels to cells even when the size is no multiple of the
            // count: 256 pixels in 3 cells change at x = 86 and 171.
            const bool odd = ((x * cells / size) + (y * cells / size)) % 2 == 1;
            Put(*tex, x, y, odd ? b : a);
        }
    return tex;
}

std::unique_ptr<Texture> WindowTexture(int size, int bays, Color wall, Color glass, Color lit, float litShare,
                                       uint32_t seed) {
    size = std::clamp(size, 8, 4096);
    // Leaves every bay at least four pixels wide.
    bays = std::clamp(bays, 1, size / 4);
    auto tex = std::make_unique<Texture>(size, size, "Windows");
    Rng rng(seed);
    std::vector<bool> lights(static_cast<size_t>(bays * bays));
    // One draw per bay, made before any pixel, so the pattern of lit windows does not depend on
    // the texture size.
    for (size_t i = 0; i < lights.size(); ++i) lights[i] = rng.Value() < litShare;
    const TilingNoise grain(32, seed + 1);
    const float cell = static_cast<float>(size) / static_cast<float>(bays);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The minimum keeps a rounding error in the division from reaching a bay past the last
            // one.
            const int bx = std::min(bays - 1, static_cast<int>(static_cast<float>(x) / cell));
            const int by = std::min(bays - 1, static_cast<int>(static_cast<float>(y) / cell));
            // Within the bay, 0..1: the window fills the middle, a sill below it.
            const float u = (static_cast<float>(x) + 0.5f) / cell - static_cast<float>(bx);
            const float v = (static_cast<float>(y) + 0.5f) / cell - static_cast<float>(by);
            const float s = static_cast<float>(size);
            Color c = Shade(wall, 0.92f + 0.12f * grain.At((static_cast<float>(x) + 0.5f) / s, (static_cast<float>(y) + 0.5f) / s));
            const bool window = u > 0.22f && u < 0.78f && v > 0.30f && v < 0.82f;
            // The frame is the ring 0.04 of a bay wide around the window.
            const bool frame = !window && u > 0.18f && u < 0.82f && v > 0.26f && v < 0.86f;
            if (frame) c = Shade(wall, 0.62f);
            if (window) {
                const bool on = lights[static_cast<size_t>(by * bays + bx)];
                c = Shade(on ? lit : glass, v > 0.70f ? 1.12f : 1.0f);  // a pale reflection at the top
            }
            Put(*tex, x, y, c);
        }
    return tex;
}

}  // namespace engine::procedural
