#pragma once
// Templates of the breakable props, by resource path, and the materials they draw with. Each
// prop's object stands at the point of the ground it is placed on (its meshes rise from
// y = 0), so placing one is cloning it at that point.

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

namespace content {

inline constexpr std::string_view kCratePath = "Props/Crate";
inline constexpr std::string_view kBarrelPath = "Props/Barrel";
inline constexpr std::string_view kFencePath = "Props/Fence";
inline constexpr std::string_view kPrefracturedCratePath = "Props/PrefracturedCrate";
inline constexpr std::string_view kChunkWallPath = "Props/ChunkWall";
inline constexpr std::string_view kSliceBlockPath = "Props/SliceBlock";
inline constexpr std::string_view kPlaneSlicerPath = "Props/PlaneSlicer";
inline constexpr std::string_view kChunkDebrisPath = "Effects/ChunkDebris";
/// Clips the chunk wall plays when they exist (a chunk breaking off; the wall breaking).
inline constexpr std::string_view kChunkFractureClip = "ChunkFracture";
inline constexpr std::string_view kChunkBreakClip = "ChunkBreak";

/// Registers the materials ("Props/Materials/<name>") and the templates above.
void RegisterPropTemplates();
/// A prop material by name ("CrateSurface", "HighlightSlice", ...); nullptr (logged) when absent.
engine::Material* PropMaterial(std::string_view name);

/// A fracture prop: a crate that breaks into fragments which may break once more.
void BuildCrate(engine::SceneObject& root);
void BuildBarrel(engine::SceneObject& root);
/// Breaks asynchronously and splits its pieces into their connected parts.
void BuildFence(engine::SceneObject& root);
/// A crate cut while the template is built, its fragments frozen until a hard hit.
void BuildPrefracturedCrate(engine::SceneObject& root);
/// The intact wall with its grid of chunks (FractureObject).
void BuildChunkWall(engine::SceneObject& root);
/// A block the plane slicer cuts, drawn with a "HighlightSlice" material.
void BuildSliceBlock(engine::SceneObject& root);
void BuildPlaneSlicer(engine::SceneObject& root);
/// The puff cloned where a chunk breaks off; it removes itself.
void BuildChunkDebris(engine::SceneObject& root);

}  // namespace content
