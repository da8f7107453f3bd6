/*
 * Derives a mesh's world box from its local one, and keeps the renderer on the registry's list
 * between OnEnable and OnDisable.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Bounds MeshRenderer::GetBounds() const {
    const Transform& t = Owner().GetTransform();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) return Bounds(t.Position(), Vector3::Zero);
    const Bounds local = mesh->GetBounds();
    const Matrix4x4& m = t.LocalToWorldMatrix();
    Bounds world(m.MultiplyPoint3x4(local.center), Vector3::Zero);
    // Bits 0, 1 and 2 of i pick the signs of x, y and z, so i = 5 gives (+x, -y, +z). All eight
    // corners are needed because a rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? local.extents.x : -local.extents.x, (i & 2) ? local.extents.y : -local.extents.y,
                       (i & 4) ? local.extents.z : -local.extents.z};
        world.Encapsulate(m.MultiplyPoint3x4(local.center + corner));
    }
    return world;
}

void MeshRenderer::OnEnable() { RenderRegistry::Current().meshRenderers.Add(*this); }
void MeshRenderer::OnDisable() { RenderRegistry::Current().meshRenderers.Remove(*this); }

}  // namespace engine
