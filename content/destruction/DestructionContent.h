#pragma once
// The destruction content: the breakable props (crates, barrels, fences, a prefractured
// crate, a wall of pre-cut chunks, slicing blocks and the plane slicer) as templates under
// "Props/...", their tuning in content/data/destruction/BreakableProps.json, the "Fracture"
// physics layer, and a small fracture scene to drive into. Stage builders place the props
// with the Place functions.

#include <functional>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

namespace content {

/// The layer content names "Fracture" (chunks of a broken prop move to it).
inline constexpr int kFractureLayerIndex = 8;

/// Names the "Fracture" layer and registers the props' materials and templates. Idempotent;
/// call at start-up, and again after the process state was reset.
void RegisterDestructionContent();

/// A copy of the prop template at `templatePath` standing on `groundPoint`, turned by
/// `yawDegrees` about y, named like the template, under `parent` or at the root of the active
/// scene. nullptr (logged) when the template is absent.
engine::SceneObject* PlaceProp(std::string_view templatePath, engine::Vector3 groundPoint, float yawDegrees = 0.0f,
                               engine::SceneObject* parent = nullptr);
engine::SceneObject* PlaceCrate(engine::Vector3 groundPoint, float yawDegrees = 0.0f,
                                engine::SceneObject* parent = nullptr);
engine::SceneObject* PlaceBarrel(engine::Vector3 groundPoint, float yawDegrees = 0.0f,
                                 engine::SceneObject* parent = nullptr);
engine::SceneObject* PlaceFence(engine::Vector3 groundPoint, float yawDegrees = 0.0f,
                                engine::SceneObject* parent = nullptr);
engine::SceneObject* PlacePrefracturedCrate(engine::Vector3 groundPoint, float yawDegrees = 0.0f,
                                            engine::SceneObject* parent = nullptr);
engine::SceneObject* PlaceChunkWall(engine::Vector3 groundPoint, float yawDegrees = 0.0f,
                                    engine::SceneObject* parent = nullptr);

struct FractureSceneOptions {
    /// Puts the player's vehicle at the spawn point. Without one the scene places a heavy
    /// block the arrow keys drive (RamDriver), until the vehicle package can be placed.
    std::function<void(engine::SceneObject& spawnPoint)> placeDriver;
};

/// Builds the fracture scene into the active scene (or the scene being loaded): ground, the
/// props of content/data/destruction/FractureScene.json, the plane slicer with its blocks, the
/// spawn point "PlayerSpawn" and the driver. Call RegisterDestructionContent first.
void BuildFractureScene(const FractureSceneOptions& options = {});

}  // namespace content
