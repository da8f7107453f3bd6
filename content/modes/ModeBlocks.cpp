/*
 * Makes a child object for each block, then adds a collider and a drawn mesh as asked, each
 * independent of the other. Meshes come from the current engine's asset store, found by a text key
 * and built on the first miss.
 */
#include "content/modes/ModeBlocks.h"

#include "engine/base/TextForm.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"

namespace content::mode_blocks {

namespace {

/// The box mesh of a size and colour, standing on its base, made once per engine.
engine::Mesh& BoxMesh(engine::Vector3 size, engine::Color colour) {
    auto& assets = engine::Engine::Current().Assets();
    // The colour is baked into the mesh, so it belongs in the key: a red and a grey box of one
    // size need two meshes.
    const std::string key = engine::Format("Modes/Block {0} {1}", size, colour);
    if (auto* mesh = dynamic_cast<engine::Mesh*>(assets.FindLoaded(key))) return *mesh;
    engine::procedural::MeshBuilder builder;
    builder.Box(size, colour, engine::Vector3(0.0f, size.y * 0.5f, 0.0f));
    auto& mesh = assets.Create<engine::Mesh>(key, builder.Build());
    assets.RememberLoaded(key, mesh);
    return mesh;
}

}  // namespace

engine::SceneObject& Block(engine::SceneObject& parent, std::string name, engine::Vector3 position,
                           engine::Quaternion rotation, engine::Vector3 size, std::optional<engine::Color> colour,
                           Collision collision) {
    engine::SceneObject& o = engine::SceneObject::Create(std::move(name), parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalRotation(rotation);
    if (collision != Collision::None) {
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        // Same lift as in BoxMesh, so the drawn box and the collider coincide: a height of 2 puts
        // the centre at 1 and spans 0 to 2.
        box.SetCenter(engine::Vector3(0.0f, size.y * 0.5f, 0.0f));
        box.SetTrigger(collision == Collision::Trigger);
    }
    if (colour) {
        o.AddComponent<engine::MeshFilter>().SetSharedMesh(&BoxMesh(size, *colour));
        o.AddComponent<engine::MeshRenderer>();
    }
    return o;
}

}  // namespace content::mode_blocks
