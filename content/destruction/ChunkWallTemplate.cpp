// The wall of pre-cut chunks: an intact wall (one box, one body) with a grid of chunk children
// that take over when it breaks.

#include <algorithm>
#include <string>

#include "content/destruction/PropMeshes.h"
#include "content/destruction/PropParts.h"
#include "content/destruction/PropTemplates.h"
#include "content/destruction/PropTuning.h"
#include "destruction/components/ChunkRuntimeInfo.h"
#include "destruction/components/FractureObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

// A missing clip is logged as information, not as an error, and comes back as null for the caller
// to store.
engine::AudioClip* OptionalClip(std::string_view name) {
    engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(name);
    if (!clip) engine::Log::Info("Destruction content: no clip \"" + std::string(name) + "\"; the chunk wall stays silent there");
    return clip;
}

}  // namespace

// The root gets the mesh, collider and body of the whole wall, while the chunks get a mesh, a
// collider and a ChunkRuntimeInfo but no body of their own here.
void BuildChunkWall(SceneObject& root) {
    const ChunkWallTuning t = PropTuning().chunkWall;
    const Vector3 chunk = ToVector3(t.chunkSize, Vector3(0.4f, 0.3f, 0.25f), "chunk size");
    // Counts of zero or less in the data are raised to one, so there is always at least one chunk
    // and the wall never has a zero size.
    const int columns = std::max(t.columns, 1);
    const int rows = std::max(t.rows, 1);
    // The wall's size is derived from the grid, so the chunks fill the intact shape exactly: 5
    // columns of 0.4 m make 2 m.
    const Vector3 wall(chunk.x * static_cast<float>(columns), chunk.y * static_cast<float>(rows), chunk.z);
    engine::Material* material = PropMaterial("Wall");

    const engine::Mesh& intact = AddMesh(root, "ChunkWall", CrateMesh(wall), material);
    AddBoxCollider(root, intact);
    AddBody(root, t.mass);
    auto& prop = root.AddComponent<FractureObject>();
    prop.mass = t.mass;
    prop.jointBreakForce = t.jointBreakForce;
    prop.onFractureVFX = engine::Resources::Load<SceneObject>(kChunkDebrisPath);
    // Has to come before the two clip loads below, which rely on audio clips being loadable.
    engine::AudioClip::InstallLoader();
    prop.onFractureSound = OptionalClip(kChunkFractureClip);
    prop.onBreakSound = OptionalClip(kChunkBreakClip);

    // One mesh for every chunk, centred on the chunk's object.
    const engine::MeshData chunkMesh = BoxesMesh({Vector3::Zero}, {chunk});
    // Set by the first chunk, whose AddMesh call creates the mesh; every later chunk only refers
    // to it.
    engine::Mesh* shared = nullptr;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SceneObject& piece = SceneObject::Create("Chunk" + std::to_string(r) + "_" + std::to_string(c), root);
            // Columns are centred on the root and rows count up from its base. With 5 columns of
            // 0.4 m, x runs from -0.8 to 0.8; with rows 0.3 m high, the lowest chunk's centre is
            // at y = 0.15.
            piece.GetTransform().SetLocalPosition(Vector3(-0.5f * wall.x + chunk.x * (static_cast<float>(c) + 0.5f),
                                                          chunk.y * (static_cast<float>(r) + 0.5f), 0.0f));
            if (!shared) {
                shared = &AddMesh(piece, "WallChunk", chunkMesh, material);
            } else {
                piece.AddComponent<engine::MeshFilter>().SetSharedMesh(shared);
                piece.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
            }
            AddBoxCollider(piece, *shared);
            piece.AddComponent<ChunkRuntimeInfo>();
        }
    }
}

}  // namespace content
