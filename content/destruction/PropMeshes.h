#pragma once
// The closed meshes of the breakable props, standing on the ground plane y = 0 and centred
// on x and z: a crate, a barrel (a many-sided prism) and a fence (posts and rails, separate
// closed boxes in one mesh, so it falls apart into its pieces). A prop's object therefore
// sits at the point of the ground it stands on.

#include "content/destruction/PropTuning.h"
#include "engine/mesh/MeshData.h"

namespace content {

engine::MeshData CrateMesh(engine::Vector3 size);
engine::MeshData BarrelMesh(float radius, float height, int sides);
engine::MeshData FenceMesh(const FenceTuning& fence);
/// Boxes of `sizes` centred at `centres`, one mesh (one submesh).
engine::MeshData BoxesMesh(const std::vector<engine::Vector3>& centres, const std::vector<engine::Vector3>& sizes);

}  // namespace content
