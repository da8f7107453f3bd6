#pragma once
// The boxes the mode content is made of: obstacles, zones, sensors, markings and zombie parts.
// A block is a child object at a pose in its parent's frame with a box of the given size, its
// base at the object's origin (so a block placed on the ground stands on it); it is drawn in a
// colour (or not at all) and carries a solid collider, a trigger or none. Meshes are shared
// per size and colour within an engine, so a stage reload makes no new ones.

#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace content::mode_blocks {

enum class Collision { None, Solid, Trigger };

engine::SceneObject& Block(engine::SceneObject& parent, std::string name, engine::Vector3 position,
                           engine::Quaternion rotation, engine::Vector3 size, std::optional<engine::Color> colour,
                           Collision collision);

}  // namespace content::mode_blocks
