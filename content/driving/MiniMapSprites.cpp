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

constexpr int kSize = 64;

/// A white sprite whose alpha at pixel centre p (0 … kSize each way) is `coverage(p)`, 0 … 1;
/// the images showing it tint it with their colour. The engine's asset store keeps the texture.
Resources::AssetFactory Mask(std::string name, std::function<float(Vector2)> coverage) {
    return [name = std::move(name), coverage = std::move(coverage)]() -> std::unique_ptr<Object> {
        Texture& texture = Engine::Current().Assets().Create<Texture>(kSize, kSize, name + "Texture");
        std::vector<uint8_t>& rgba = texture.MutablePixels();
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const int pixel = static_cast<int>(i / 4);
            const Vector2 p{static_cast<float>(pixel % kSize) + 0.5f, static_cast<float>(pixel / kSize) + 0.5f};
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
            rgba[i + 3] = static_cast<uint8_t>(std::lround(255.0f * std::clamp(coverage(p), 0.0f, 1.0f)));
        }
        return std::make_unique<Sprite>(texture, Rect(0, 0, kSize, kSize), Vector2{0.5f, 0.5f}, name);
    };
}

// A disc with a brighter rim.
float Disc(Vector2 p) {
    const float r = (p - Vector2{32.0f, 32.0f}).Magnitude();
    if (r > 31.5f) return 0.0f;
    return r > 29.5f ? 0.9f : 0.55f;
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
    Resources::RegisterAsset(kMiniMapDisc, Mask("MiniMapDisc", Disc));
    Resources::RegisterAsset(kMiniMapArrow, Mask("MiniMapArrow", Arrow));
}

}  // namespace content
