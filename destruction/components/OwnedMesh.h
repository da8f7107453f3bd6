#pragma once
// Frees the run-time meshes made for its object (a fragment's piece and its collider points)
// when the object is destroyed, so breaking props on every stage visit does not pile up
// meshes. Only the component the fragmenter added owns them: a copy made by cloning (a
// prefractured prop's template cloned into a scene) shares the meshes and leaves them to the
// original.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

class OwnedMesh final : public engine::Component {
public:
    /// Takes `mesh` over: it goes when this component's object is destroyed.
    void Own(engine::Mesh& mesh) { meshes_.value.emplace_back(&mesh); }
    /// The meshes still owned (none for a copy).
    int Count() const;

    void OnDestroy() override;

private:
    engine::NotCopied<std::vector<engine::Ref<engine::Mesh>>> meshes_;
};
