#pragma once
// The pieces every prop template is made of: a mesh made for the template and drawn with a
// material, a box collider around it, a rigid body.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

/// A mesh filter with `data` as a new mesh (kept with the engine's assets) and a mesh
/// renderer drawing it with `surface`.
engine::Mesh& AddMesh(engine::SceneObject& object, std::string name, engine::MeshData data,
                      engine::Material* surface);
/// A box collider exactly around `mesh`.
engine::BoxCollider& AddBoxCollider(engine::SceneObject& object, const engine::Mesh& mesh);
/// A dynamic rigid body of `mass` kilograms.
void AddBody(engine::SceneObject& object, float mass);

}  // namespace content
