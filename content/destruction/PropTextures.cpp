/*
 * Paints square grey textures pixel by pixel from small functions that give a brightness for a
 * point (u, v). PropTexture picks the function by name, and Paint samples and clamps it.
 */
#include "content/destruction/PropTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace content {

namespace {

constexpr int kSize = 128;

/// Brightness (0 … 1) of the pattern at texture coordinates (u, v).
using Pattern = std::function<float(float u, float v)>;

/// Fine streaks along v, the same at every size.
float Grain(float u, float v) {
    // The two waves add up to at most 0.10 either way. They change fast with u and slowly with v,
    // so callers that swap the arguments get streaks along u.
    return 0.06f * std::sin(u * 97.0f + std::sin(v * 7.0f) * 2.0f) + 0.04f * std::sin(u * 211.0f + v * 3.0f);
}

float Crate(float u, float v) {
    constexpr float frame = 0.12f;
    if (u < frame || u > 1.0f - frame || v < frame || v > 1.0f - frame) return 0.70f + Grain(v, u);
    // The diagonal brace from corner to corner.
    if (std::fabs(u - v) < 0.07f) return 0.78f + Grain(u + v, u - v);
    // Planks across, with dark gaps between them.
    const float plank = std::fmod((v - frame) / (1.0f - 2.0f * frame) * 4.0f, 1.0f);
    // The four planks share v from 0.12 to 0.88, so each is 0.19 high and its gap about 0.01,
    // little more than one pixel.
    if (plank < 0.05f) return 0.45f;
    return 0.92f + Grain(v, u);
}

float Barrel(float, float v) {
    // A rib is a bright core with dark edges: v = 0.19 gives 1.0, v = 0.22 gives 0.62.
    for (float rib : {0.18f, 0.82f})
        if (std::fabs(v - rib) < 0.05f) return std::fabs(v - rib) < 0.02f ? 1.0f : 0.62f;
    return 0.86f + 0.05f * std::sin(v * 40.0f);
}

// Can reach 1.04, which Paint clamps to 1.
float Wood(float u, float v) { return 0.88f + 1.6f * Grain(v, u); }

float Bricks(float u, float v) {
    // Mortar lies on two edges only; the neighbouring bricks supply the other two, so joints are
    // not doubled.
    if (u < 0.06f || v < 0.08f) return 0.62f;
    return 0.92f + 0.5f * Grain(u * 0.5f, v * 0.3f);
}

std::unique_ptr<engine::Texture> Paint(const std::string& name, const Pattern& pattern) {
    auto texture = std::make_unique<engine::Texture>(kSize, kSize, name);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples pixel centres: pixel 0 is at about 0.004 and pixel 127 at 0.996, equally far
            // from both edges.
            const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            const float b = std::clamp(pattern(u, v), 0.0f, 1.0f);
            texture->SetPixel(x, y, {b, b, b, 1.0f});
        }
    return texture;
}

}  // namespace

std::unique_ptr<engine::Texture> PropTexture(std::string_view kind) {
    if (kind == "crate") return Paint("CrateTexture", Crate);
    if (kind == "barrel") return Paint("BarrelTexture", Barrel);
    if (kind == "wood") return Paint("WoodTexture", Wood);
    if (kind == "bricks") return Paint("BrickTexture", Bricks);
    return nullptr;
}

}  // namespace content
