#pragma once
// A rectangle of a texture shown by UI images.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite final : public Object {
public:
    /// `rect` in pixels of `texture` (x, y of the lower-left corner, width, height);
    /// `pivot` in fractions of the rect.
    Sprite(Texture& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, std::string name = {})
        : Object(std::move(name)), texture_(texture), rect_(rect), pivot_(pivot) {}

    std::string_view TypeName() const override { return "Sprite"; }
    std::string_view FullTypeName() const override { return "engine::Sprite"; }

    /// Empty when the texture has been destroyed.
    Texture* GetTexture() const { return texture_.Get(); }
    Rect GetRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }

private:
    Ref<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
};

}  // namespace engine
