// The two resource icons, drawn into small textures when first loaded: a gold coin and a
// green lightning bolt for stamina.

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "content/economy/EconomyContent.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace content {

using namespace engine;

namespace {

constexpr int kSize = 64;

using Painter = std::function<Color(Vector2 p)>;  ///< colour at a pixel centre, in 0 … kSize

/// A sprite over a texture painted by `paint`; the engine's asset store keeps the texture.
Resources::AssetFactory Icon(std::string name, Painter paint) {
    return [name = std::move(name), paint = std::move(paint)]() -> std::unique_ptr<Object> {
        Texture& texture = Engine::Current().Assets().Create<Texture>(kSize, kSize, name + "Texture");
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                texture.SetPixel(x, y, paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
        return std::make_unique<Sprite>(texture, Rect(0, 0, kSize, kSize), Vector2{0.5f, 0.5f}, name);
    };
}

Color Coin(Vector2 p) {
    const float r = (p - Vector2{32.0f, 32.0f}).Magnitude();
    if (r > 30.0f) return Color::Clear;
    if (r > 25.0f) return Color{0.86f, 0.58f, 0.08f, 1.0f};               // rim
    if (r > 21.0f && r < 23.0f) return Color{0.93f, 0.68f, 0.12f, 1.0f};  // inner ring
    return Color{1.0f, 0.80f, 0.22f, 1.0f};
}

/// Even-odd test against a closed polygon.
template <size_t N>
bool Inside(const std::array<Vector2, N>& poly, Vector2 p) {
    bool in = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vector2 a = poly[i];
        const Vector2 b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

Color Bolt(Vector2 p) {
    static const std::array<Vector2, 6> kBolt = {Vector2{38, 62}, Vector2{12, 28}, Vector2{30, 28},
                                                 Vector2{24, 2},  Vector2{52, 38}, Vector2{34, 38}};
    return Inside(kBolt, p) ? Color{0.36f, 0.82f, 0.30f, 1.0f} : Color::Clear;
}

}  // namespace

void RegisterResourceIcons() {
    Resources::RegisterAsset("Icons/PowerSprite", Icon("PowerSprite", Bolt));
    Resources::RegisterAsset("Icons/CoinSprite", Icon("CoinSprite", Coin));
}

}  // namespace content
