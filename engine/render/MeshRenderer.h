#pragma once
// Draws the mesh of its object's MeshFilter, submesh i with material i. Its bounds are the
// mesh's local bounds carried into world space by the object's transform.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    /// World-space box around the filter's mesh; a zero-size box at the object's position
    /// when there is no filter or no mesh.
    Bounds GetBounds() const override;
};

}  // namespace engine
