#pragma once
// What one engine draws: every camera, light, mesh renderer, line renderer, particle system
// and blob shadow joins its list when it becomes active and enabled and leaves when it stops
// being so, as colliders join the physics world. The renderer draws from these lists instead
// of walking the scenes, so an object that is inactive, disabled or destroyed is never drawn.
// The lists hold raw pointers to live components; their order is not the draw order.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class LineRenderer;
class ParticleSystem;
class BlobShadow;

class RenderRegistry final : public EngineRegistry {
public:
    /// The registry of the current engine.
    static RenderRegistry& Current();

    RenderList<Camera> cameras;
    RenderList<Light> lights;
    RenderList<MeshRenderer> meshRenderers;
    RenderList<LineRenderer> lineRenderers;
    RenderList<ParticleSystem> particleSystems;
    RenderList<BlobShadow> blobShadows;
    RenderSettings settings;

    /// Enabled cameras in draw order: lower depth first, equal depths by creation.
    std::vector<Camera*> CamerasInDrawOrder() const;
    /// The directional light that lights the world: the earliest created enabled one.
    Light* Sun() const;
    /// Every enabled component that draws something (renderers, particle systems, shadows).
    size_t DrawableCount() const;
};

}  // namespace engine
