#pragma once
// Reads a decal texture at decal coordinates: bilinear between texel centres, clamped at the
// edges, channels 0..1. Without a texture the decal is a plain opaque white square. Made once
// per decal; the texture must stay unchanged while it is used.

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace decal {

class DecalSampler {
public:
    /// `texture` must be readable (the painter checks); nullptr samples white.
    explicit DecalSampler(const engine::Texture* texture) {
        if (!texture) return;
        pixels_ = texture->Pixels().data();
        width_ = texture->Width();
        height_ = texture->Height();
        if (width_ <= 0 || height_ <= 0 || texture->Pixels().size() < static_cast<size_t>(width_) * height_ * 4)
            pixels_ = nullptr;
    }

    /// The decal's colour at (u, v), each 0..1 across the decal.
    engine::Color Sample(float u, float v) const {
        if (!pixels_) return engine::Color::White;
        const float x = u * static_cast<float>(width_) - 0.5f;
        const float y = v * static_cast<float>(height_) - 0.5f;
        const int ix = Floor(x), iy = Floor(y);
        const float tx = x - static_cast<float>(ix), ty = y - static_cast<float>(iy);
        const int x0 = Clamp(ix, width_), x1 = Clamp(ix + 1, width_);
        const int y0 = Clamp(iy, height_), y1 = Clamp(iy + 1, height_);
        const uint8_t* a = Texel(x0, y0);
        const uint8_t* b = Texel(x1, y0);
        const uint8_t* c = Texel(x0, y1);
        const uint8_t* d = Texel(x1, y1);
        // Most of a splat is clear: when all four texels are, the colour does not matter.
        if ((a[3] | b[3] | c[3] | d[3]) == 0) return engine::Color::Clear;
        const float wa = (1.0f - tx) * (1.0f - ty), wb = tx * (1.0f - ty), wc = (1.0f - tx) * ty, wd = tx * ty;
        constexpr float k = 1.0f / 255.0f;
        auto mix = [&](int ch) { return (a[ch] * wa + b[ch] * wb + c[ch] * wc + d[ch] * wd) * k; };
        return {mix(0), mix(1), mix(2), mix(3)};
    }

private:
    static int Clamp(int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }
    /// Rounds down without a library call (decal coordinates are small and finite).
    static int Floor(float v) {
        const int i = static_cast<int>(v);
        return v < static_cast<float>(i) ? i - 1 : i;
    }
    const uint8_t* Texel(int x, int y) const { return pixels_ + (static_cast<size_t>(y) * width_ + x) * 4; }

    const uint8_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace decal
