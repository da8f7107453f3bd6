#include "framework/ui/AlphaButtonClickMask.h"

#include <optional>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace ZEM {

using namespace engine;

namespace {

constexpr const char* kNeedsReadableTexture = "This script need an Image with a readbale Texture2D to work.";

Texture* TextureOf(const Image* image) {
    Sprite* sprite = image ? image->GetSprite() : nullptr;
    return sprite ? sprite->GetTexture() : nullptr;
}

}  // namespace

void AlphaButtonClickMask::OnStart() {
    _image = GetComponent<Image>();
    Texture* texture = TextureOf(_image.Get());
    if (!texture) {
        Log::Error(kNeedsReadableTexture, Owner().Name());
        return;
    }
    // Readability belongs to the whole texture, so one pixel read proves it.
    TextureError error;
    if (!texture->GetPixel(0, 0, &error)) {
        Log::Error(error.message, Owner().Name());
        Log::Error(kNeedsReadableTexture, Owner().Name());
    }
}

bool AlphaButtonClickMask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) {
    (void)eventCamera;                            // canvases draw straight onto the screen
    if (!_image) _image = GetComponent<Image>();  // asked before the first start pass
    Image* image = _image.Get();
    Texture* texture = TextureOf(image);
    RectTransform* rt = image ? image->GetRectTransform() : nullptr;
    // Without a texture to sample there is no mask: the rectangle alone decides.
    if (!texture || !rt) return true;

    Vector2 local;
    if (!rt->ScreenPointToLocalPoint(screenPoint, local)) return false;
    const Rect r = rt->GetRect();
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return false;
    const Vector2 pivot = rt->Pivot();
    const Rect s = image->GetSprite()->GetRect();
    const float u = (s.x + (pivot.x + local.x / r.width) * s.width) / static_cast<float>(texture->Width());
    const float v = (s.y + (pivot.y + local.y / r.height) * s.height) / static_cast<float>(texture->Height());
    std::optional<Color> sample = texture->GetPixelBilinear(u, v);
    if (!sample) return true;  // unreadable (reported at start): no mask
    return sample->a > 0.1f;
}

}  // namespace ZEM
