#pragma once
// Meshes of the road run's props, built from the engine's procedural parts: the road and
// verge surfaces of a tile, the walls, the teddy-bear figure, the drum obstacle and the parts
// of a ragdoll. Flat colours ride on the vertices; road and verge take a texture.

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshData.h"

namespace content {

/// Gives `o` a mesh filter with `mesh` (as a new run-time asset) and a renderer drawing it
/// with the material at `materialPath`.
void AddMeshObject(engine::SceneObject& o, engine::MeshData mesh, std::string_view materialPath);

/// The road of a tile from x = 0 to `length`, centred on z = 0, its markings along x.
engine::MeshData RoadSurfaceMesh(float length, float width);
/// Ground of `width` metres beside the road, on the `side` (±1) of z.
engine::MeshData VergeMesh(float length, float width, float side);
/// A wall of `length` along x, standing on y = 0, centred on its object.
engine::MeshData WallMesh(float length, float height, float thickness);
/// The teddy-bear figure, 1.8 m tall, standing on y = 0, its face toward +z, arms out.
engine::MeshData TeddyMesh();
/// A drum lying along the object's y axis, its centre at `center`.
engine::MeshData DrumMesh(float radius, float length, engine::Vector3 center);
/// One body part of a ragdoll in fur colours: a box, or a ball for the head.
engine::MeshData RagdollPartMesh(engine::Vector3 size, bool round);

}  // namespace content
