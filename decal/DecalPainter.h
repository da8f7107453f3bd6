#pragma once
// Paints decals into the texture of a mesh, in UV space, on the CPU. A decal is projected
// along its rotation's forward axis through a box around a world position (see
// DecalProjector) onto the target's mesh; every mesh triangle of the first submesh that faces the projection and meets
// the projection box has the texels it covers blended with the decal (see UvRasterizer and
// TexelBlender). The result sits in the texture's pixels, whose revision tells the renderer to
// upload them again, and can be read back like any texture.
//
// The target is a scene object with a MeshFilter (the mesh) and a MeshRenderer whose first
// material has a main texture. The texture must be readable and writable: a target without
// one is a logged error and nothing is painted. Decals that reach past the mesh paint what
// they cover; triangles across UV seams and repeating UVs are painted as one surface.

#include "decal/DecalOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace decal {

struct PaintResult {
    bool painted = false;      ///< the target could be painted (false: logged why not)
    int texelsChanged = 0;     ///< texels the decal blended (its transparent parts excluded)
    int trianglesReached = 0;  ///< mesh triangles facing the decal inside its box
};

class DecalPainter {
public:
    /// Projects a decal onto `target` and paints it into the target's texture. `decalTexture`
    /// (readable; nullptr for a plain square) is tinted by the options' colour.
    static PaintResult CreateDecal(engine::SceneObject& target, engine::Vector3 position, engine::Quaternion rotation,
                                   const engine::Texture* decalTexture, const DecalOptions& options);

    /// The texture decals on `target` go into: the main texture of its renderer's first
    /// material; nullptr when there is none.
    static engine::Texture* TargetTexture(const engine::SceneObject& target);
};

}  // namespace decal
