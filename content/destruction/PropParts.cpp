/*
 * Fits a prop's object with its components; AddMesh runs before AddBoxCollider, which needs the
 * mesh it returns.
 */
#include "content/destruction/PropParts.h"

#include <utility>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::Mesh& AddMesh(engine::SceneObject& object, std::string name, engine::MeshData data,
                      engine::Material* surface) {
    engine::Mesh& mesh = engine::Engine::Current().Assets().Create<engine::Mesh>(std::move(name), std::move(data));
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(surface);
    return mesh;
}

engine::BoxCollider& AddBoxCollider(engine::SceneObject& object, const engine::Mesh& mesh) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    // The bounds' centre need not be the object's origin. For the default fence the rails reach z
    // = -0.11 and the posts 0.06, so the box is centred at z = -0.025.
    box.SetCenter(mesh.GetBounds().center);
    box.SetSize(mesh.GetBounds().Size());
    return box;
}

void AddBody(engine::SceneObject& object, float mass) { object.AddComponent<engine::Rigidbody>().SetMass(mass); }

}  // namespace content
