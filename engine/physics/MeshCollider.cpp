/*
 * Stores the mesh handle and the convex flag, and packs both into the description of the shape to
 * build.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

// There is no equality check, so setting the same mesh again also asks for a rebuild.
void MeshCollider::SetSharedMesh(Mesh* mesh) {
    mesh_ = Ref<Mesh>(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    if (convex_ == convex) return;
    convex_ = convex;
    ShapeChanged();
}

detail::ShapeDesc MeshCollider::Describe() const {
    detail::ShapeDesc d;
    d.kind = detail::ShapeDesc::Kind::Mesh;
    d.mesh = mesh_.Get();
    d.convex = convex_;
    return d;
}

}  // namespace engine
