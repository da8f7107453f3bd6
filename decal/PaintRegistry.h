#pragma once
// What the painter keeps between decals, per engine: for each texture painted so far, its
// pixels as they were before the first decal (what erasing restores) and a stamp per texel
// (so one decal blends a texel once); for each mesh painted, its triangles and which of their
// edges border a UV island, rebuilt when the mesh changes. Entries of destroyed textures and
// meshes are dropped as new ones come.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace decal {

struct TextureCanvas {
    engine::Ref<engine::Texture> texture;
    std::vector<uint8_t> pristine;  ///< RGBA as before the first decal
    std::vector<uint32_t> stamps;   ///< per texel: the last decal that reached it
    uint32_t lastStamp = 0;

    /// A stamp no texel carries yet.
    uint32_t NextStamp();
};

struct MeshSurface {
    engine::Ref<engine::Mesh> mesh;
    uint64_t revision = 0;
    std::vector<uint32_t> triangles;  ///< corner indices of submesh 0, three per triangle
    std::vector<uint8_t> openEdges;   ///< per triangle: bit k for the edge from corner k to k + 1
};

class PaintRegistry final : public engine::EngineRegistry {
public:
    /// The registry of the current engine.
    static PaintRegistry& Current();

    /// The canvas of a texture, made (with its pristine copy) on first use.
    TextureCanvas& CanvasFor(engine::Texture& texture);
    /// Makes the texture's current pixels what erasing restores.
    void ResetPristine(engine::Texture& texture);
    /// The triangles of a mesh's first submesh (the whole index buffer when it has no submesh
    /// table) and their island-border edges.
    const MeshSurface& SurfaceOf(engine::Mesh& mesh);

    /// Scratch space of the painter, kept to save allocations.
    std::vector<engine::Vector3> worldPositions;
    std::vector<engine::Vector3> decalCoordinates;

private:
    std::unordered_map<int64_t, TextureCanvas> canvases_;
    std::unordered_map<int64_t, MeshSurface> surfaces_;
};

}  // namespace decal
