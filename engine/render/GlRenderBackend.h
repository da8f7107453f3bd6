#pragma once
// Draws frame plans with OpenGL ES 3 (or desktop OpenGL 3.3 core) in the window's context:
// meshes uploaded once per revision and drawn instanced, textures uploaded with mipmaps (UI
// textures without, clamped), one streamed buffer each for the frame's instance matrices,
// CPU-built triangles and UI vertices. Faces wind clockwise (the engine's left-handed frame)
// and back faces are culled unless a material is double-sided.

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlContext;

class GlRenderBackend final : public RenderBackend {
public:
    explicit GlRenderBackend(GlContext& context);
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    /// False when the context lacks a function or a shader failed to build (`Error()` says which).
    bool Ok() const;
    const std::string& Error() const;

    std::string_view Name() const override { return "gl"; }
    bool DrawsPixels() const override { return true; }
    int Draw(const FramePlan& plan) override;
    bool ReadPixels(PixelImage& out) override;
    void Present() override;

    /// GPU copies kept: meshes and textures.
    int CachedMeshes() const;
    int CachedTextures() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
