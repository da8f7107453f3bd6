#pragma once
// The props' surface patterns, made in code: light grey patterns the materials' colours tint,
// so the designer's colours stay what they set. Each face of a box (and each side of a
// barrel) runs its texture coordinates 0 … 1, so one pattern covers one face.
//   "crate"   planks with a frame and a diagonal brace
//   "barrel"  a drum with two raised ribs
//   "wood"    grain along the length, for fence posts and rails
//   "bricks"  one brick with its mortar joint, for a wall of chunk bricks

#include <memory>
#include <string_view>

#include "engine/render/Texture.h"

namespace content {

/// The pattern named `kind`, or nullptr for a name that has none.
std::unique_ptr<engine::Texture> PropTexture(std::string_view kind);

}  // namespace content
