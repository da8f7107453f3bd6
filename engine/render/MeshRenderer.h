#pragma once
// Draws the mesh of its object's MeshFilter, submesh i with material i (a slot without a
// material draws with the renderer's default: white, lit, so vertex colours show). Its bounds
// are the mesh's local bounds carried into world space by the object's transform. While
// active and enabled it is on the render registry's list.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    /// World-space box around the filter's mesh; a zero-size box at the object's position
    /// when there is no filter or no mesh.
    Bounds GetBounds() const override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
