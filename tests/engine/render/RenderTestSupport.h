/*
 * Creates assets and objects in whichever engine is current, so a test needs a live engine before
 * it calls any of these. Meshes and materials come from the asset store, and a prop then ties them
 * to a new scene object. References are returned so that a test can go on changing what it got.
 */
#pragma once
// Builders for render tests: meshes, renderers with materials, and cameras placed by a look.

#include <string>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"

namespace render_test {

inline engine::Mesh& BoxMesh(const std::string& name = "Box", engine::Vector3 size = {1, 1, 1}) {
    return engine::Engine::Current().Assets().Create<engine::Mesh>(name, engine::procedural::Box(size));
}

inline engine::Material& NewMaterial(const std::string& name, engine::Color color = engine::Color::White,
                                     const std::string& shader = "Lit") {
    auto& m = engine::Engine::Current().Assets().Create<engine::Material>(name, shader);
    m.SetColor(engine::Material::kColor, color);
    return m;
}

// Makes a new object on every call, even for a repeated name. Passing no material leaves the slot
// null, which the planner draws with its default material.
inline engine::MeshRenderer& Prop(const std::string& name, engine::Mesh& mesh, engine::Vector3 position,
                                  engine::Material* material = nullptr) {
    auto& o = engine::SceneObject::Create(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(material);
    return r;
}

/// A camera at `from` looking at `target`.
inline engine::Camera& CameraAt(engine::Vector3 from, engine::Vector3 target, const std::string& name = "Camera") {
    auto& o = engine::SceneObject::Create(name);
    o.GetTransform().SetPosition(from);
    // Must follow SetPosition, since the direction is worked out from where the object stands.
    o.GetTransform().LookAt(target);
    return o.AddComponent<engine::Camera>();
}

}  // namespace render_test
