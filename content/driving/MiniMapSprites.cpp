#include "content/driving/MiniMapSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content {

using namespace engine;

namespace {

constexpr int kSize = 128;
constexpr float kScale = kSize / 64.0f;  ///< the shapes are drawn on a 64-unit square

/// A sprite whose colour over a pixel is the mean of `paint` (on a square of 64 units each
/// way) at four points in it, so edges come out smooth; the images showing it tint it with
/// their colour. The engine's asset store keeps the texture.
Resources::AssetFactory Painted(std::string name, std::function<Color(Vector2)> paint) {
    return [name = std::move(name), paint = std::move(paint)]() -> std::unique_ptr<Object> {
        Texture& texture = Engine::Current().Assets().Create<Texture>(kSize, kSize, name + "Texture");
        std::vector<uint8_t>& rgba = texture.MutablePixels();
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const int pixel = static_cast<int>(i / 4);
            float sum[4] = {0, 0, 0, 0};
            for (float dy : {0.25f, 0.75f})
                for (float dx : {0.25f, 0.75f}) {
                    const Color c = paint({(static_cast<float>(pixel % kSize) + dx) / kScale,
                                           (static_cast<float>(pixel / kSize) + dy) / kScale});
                    // Colours weighted by their cover, so a soft edge keeps its colour.
                    sum[0] += c.r * c.a, sum[1] += c.g * c.a, sum[2] += c.b * c.a, sum[3] += c.a;
                }
            for (int k = 0; k < 3; ++k) {
                const float v = sum[3] > 0.0f ? sum[k] / sum[3] : 1.0f;
                rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(255.0f * std::clamp(v, 0.0f, 1.0f)));
            }
            rgba[i + 3] = static_cast<uint8_t>(std::lround(255.0f * std::clamp(sum[3] * 0.25f, 0.0f, 1.0f)));
        }
        return std::make_unique<Sprite>(texture, Rect(0, 0, kSize, kSize), Vector2{0.5f, 0.5f}, name);
    };
}

/// White where `coverage` is 1, clear where 0: a shape the image's colour tints.
Resources::AssetFactory Mask(std::string name, std::function<float(Vector2)> coverage) {
    return Painted(std::move(name), [coverage = std::move(coverage)](Vector2 p) {
        return Color{1.0f, 1.0f, 1.0f, std::clamp(coverage(p), 0.0f, 1.0f)};
    });
}

// A dark disc with a bright rim, a fainter ring half way and a cross through the middle, the
// marks of a radar.
Color Disc(Vector2 p) {
    const Vector2 d = p - Vector2{32.0f, 32.0f};
    const float r = d.Magnitude();
    if (r > 31.5f) return {1.0f, 1.0f, 1.0f, 0.0f};
    if (r > 30.0f) return {0.86f, 0.92f, 1.0f, 0.95f};
    if (std::fabs(r - 16.0f) < 0.3f || ((std::fabs(d.x) < 0.25f || std::fabs(d.y) < 0.25f) && r < 29.5f))
        return {0.40f, 0.50f, 0.62f, 0.85f};
    return {0.08f, 0.11f, 0.17f, 0.72f};
}

// A broad arrowhead pointing up (+y): the triangle from the tip down to the two back corners,
// less a notch at the back.
float Arrow(Vector2 p) {
    const float x = std::fabs(p.x - 32.0f);
    const float fromTip = 60.0f - p.y;  // 0 at the tip, 52 at the back
    const bool inTriangle = p.y > 8.0f && p.y < 60.0f && x < fromTip * 0.45f;
    const bool inNotch = p.y < 22.0f && x < (22.0f - p.y) * 1.2f;
    return inTriangle && !inNotch ? 1.0f : 0.0f;
}

}  // namespace

void RegisterMiniMapSprites() {
    Resources::RegisterAsset(kMiniMapDisc, Painted("MiniMapDisc", Disc));
    Resources::RegisterAsset(kMiniMapArrow, Mask("MiniMapArrow", Arrow));
}

}  // namespace content
