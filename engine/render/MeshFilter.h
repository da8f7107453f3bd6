#pragma once
// Hands a mesh to the renderer (and mesh collider) of its object. The shared mesh may be used
// by many objects; GetMesh gives this object its own copy, made on first use.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/core/NotCopied.h"

namespace engine {

class MeshFilter final : public Component {
public:
    /// nullptr when none was set or it was destroyed.
    Mesh* SharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Mesh* mesh) { mesh_ = Ref<Mesh>(mesh); }

    /// This object's own mesh: on first use a copy of the shared mesh (an empty mesh when
    /// there is none) named after it plus " Instance", which then becomes the shared mesh.
    /// The copy is a run-time asset; it lives until destroyed, like any other.
    Mesh* GetMesh();

private:
    Ref<Mesh> mesh_;
    NotCopied<Ref<Mesh>> instance_;  ///< the copy this filter made, if any
};

}  // namespace engine
