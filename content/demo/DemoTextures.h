#pragma once
// Decal textures made in code: a blood splat (white, its shape in the alpha channel, so a
// decal's colour tints it) and a soft round brush.

#include <memory>

#include "engine/render/Texture.h"

namespace content {

std::unique_ptr<engine::Texture> BloodSplatTexture(int size = 128, unsigned seed = 11);
std::unique_ptr<engine::Texture> BrushTexture(int size = 64);

}  // namespace content
