#pragma once
// A collider shaped like a mesh. Convex: the convex hull of the mesh's vertices, usable on
// bodies and as a trigger. Not convex: the mesh's triangles, for static level geometry only;
// on a body or as a trigger it is built as its hull (with a warning). Setting the mesh or
// the convex flag, or editing the mesh, rebuilds the shape. Without a mesh (or with an empty
// one) the collider has no shape: it touches nothing and queries do not see it.

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    /// nullptr when none was set or it was destroyed.
    Mesh* SharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Mesh* mesh);
    bool Convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    detail::ShapeDesc Describe() const override;

private:
    Ref<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
