#pragma once
// The points a fragment's convex collider is wrapped around. A convex hull of thousands of
// points is slow to build and slow to collide with, and a collider gains nothing from the
// detail of a finely tessellated surface; so beyond a few hundred vertices the collider gets
// the mesh's extreme points instead: for each of a fixed, even spread of directions, the
// vertex furthest along it. Their hull lies inside the mesh's and differs from it by a fraction
// of a percent of its size on round shapes; a corner is missed only where the surface turns by
// less than the spacing of the directions (about 18 degrees), so it is nearly flat there.

#include <optional>

#include "engine/mesh/MeshData.h"

struct ConvexColliderPoints {
    /// Meshes with at most this many vertices are their own collider.
    static constexpr int kMaxPoints = 255;
    /// Directions searched for extreme points (the six axes among them).
    static constexpr int kDirections = 128;

    /// Nothing for a mesh small enough to be its own collider; else a mesh of its extreme
    /// points alone (no triangles), each once.
    static std::optional<engine::MeshData> Reduce(const engine::MeshData& mesh);
};
