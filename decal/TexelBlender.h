#pragma once
// Writes one decal into the texels of a texture, each texel at most once: a stamp per texel
// records the last decal that reached it. Painting blends the tinted decal over the texel by
// the decal's alpha times the tint's alpha (colour channels toward the decal colour, the alpha
// channel toward opaque); erasing blends every channel back toward the texel's pristine value
// by the same amount, so an opaque erase restores it exactly.

#include <cstddef>
#include <cstdint>

#include "decal/DecalOptions.h"
#include "decal/DecalSampler.h"
#include "engine/math/Color.h"

namespace decal {

class TexelBlender {
public:
    /// `pixels`, `pristine` and `stamps` cover the same texture (`pristine` may be nullptr when
    /// painting); `stamp` identifies this decal.
    TexelBlender(uint8_t* pixels, const uint8_t* pristine, uint32_t* stamps, uint32_t stamp,
                 const DecalSampler& sampler, engine::Color color, DecalMode mode)
        : pixels_(pixels),
          pristine_(pristine),
          stamps_(stamps),
          stamp_(stamp),
          sampler_(sampler),
          color_(color),
          erase_(mode == DecalMode::Erase) {}

    /// Texel `index` was reached by this decal before (by another triangle).
    bool Reached(size_t index) const { return stamps_[index] == stamp_; }

    /// Blends the decal at (u, v) into texel `index`, unless this decal reached it already;
    /// true when the texel was painted (the decal is not fully transparent there).
    bool Blend(size_t index, float u, float v) {
        if (stamps_[index] == stamp_) return false;
        stamps_[index] = stamp_;
        const engine::Color s = sampler_.Sample(u, v);
        const float a = s.a * color_.a;
        if (!(a > 0.0f)) return false;
        uint8_t* t = pixels_ + index * 4;
        if (erase_) {
            const uint8_t* p = pristine_ + index * 4;
            for (int ch = 0; ch < 4; ++ch) t[ch] = ToByte(t[ch] + (p[ch] - t[ch]) * a);
        } else {
            t[0] = ToByte(t[0] + (s.r * color_.r * 255.0f - t[0]) * a);
            t[1] = ToByte(t[1] + (s.g * color_.g * 255.0f - t[1]) * a);
            t[2] = ToByte(t[2] + (s.b * color_.b * 255.0f - t[2]) * a);
            t[3] = ToByte(t[3] + (255.0f - t[3]) * a);
        }
        ++painted_;
        return true;
    }

    int Painted() const { return painted_; }

private:
    static uint8_t ToByte(float v) {
        v += 0.5f;
        return v <= 0.0f ? 0 : (v >= 255.0f ? 255 : static_cast<uint8_t>(v));
    }

    uint8_t* pixels_;
    const uint8_t* pristine_;
    uint32_t* stamps_;
    uint32_t stamp_;
    const DecalSampler& sampler_;
    engine::Color color_;
    bool erase_;
    int painted_ = 0;
};

}  // namespace decal
