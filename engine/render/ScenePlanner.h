#pragma once
// Turns the render registry into the camera passes of a frame plan: for every enabled camera
// (lower depth first) the mesh renderers on its layers whose world bounds meet its view volume
// (frustum culling), as instanced batches of equal material, mesh and submesh (opaque ones
// sorted by material so a stage of a few hundred props costs few draw calls), then one batch
// of every blob shadow, then what is blended (transparent materials, particles, lines) from
// far to near, merging neighbours that share a batch. Also the frame's lighting: the sun, the
// ambient light, the fog and the sky colours.

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/FramePlan.h"

namespace engine {

class RenderRegistry;
class SceneObject;
class Texture;

class ScenePlanner {
public:
    /// Height of the ground under `from`, looking down at most `maxDistance` metres, ignoring
    /// the caster itself; nothing when there is no ground in reach.
    using GroundProbe = std::function<std::optional<float>(const SceneObject& caster, Vector3 from, float maxDistance)>;

    ScenePlanner();
    ~ScenePlanner();
    ScenePlanner(const ScenePlanner&) = delete;
    ScenePlanner& operator=(const ScenePlanner&) = delete;

    void SetGroundProbe(GroundProbe probe) { probe_ = std::move(probe); }

    /// Fills `plan.lighting` and `plan.cameras` for a `plan.width` × `plan.height` screen.
    void Plan(const RenderRegistry& registry, FramePlan& plan);

    /// How a material draws; nullptr gives the default surface (white, lit, opaque).
    static SurfaceParams SurfaceOf(const Material* material);

    /// The soft round dot particles use without a texture of their own.
    const Texture& ParticleDot() const { return *particleDot_; }
    /// The radial falloff of blob shadows.
    const Texture& ShadowBlob() const { return *shadowBlob_; }

private:
    struct MeshItem {
        const Mesh* mesh = nullptr;
        int subMesh = 0;
        int indexStart = 0;
        int indexCount = 0;
        int64_t materialId = 0;
        const SurfaceParams* surface = nullptr;
        Matrix4x4 model;
        float depth = 0.0f;    ///< distance along the camera's view direction
        int64_t order = 0;     ///< the renderer's identity, for a stable order
    };
    struct Blended {
        float depth = 0.0f;
        bool mesh = true;
        size_t index = 0;  ///< into blendedMeshes_ or the pass's geometry
    };

    void PlanCamera(const Camera& camera, const RenderRegistry& registry, CameraPass& pass);
    void CollectMeshes(const Camera& camera, const RenderRegistry& registry, CameraPass& pass);
    static bool SameBatch(const MeshItem& a, const MeshItem& b);
    /// Opens a batch for `item`'s material, mesh and submesh, with no instances yet.
    static void StartBatch(CameraPass& pass, const MeshItem& item);
    void EmitOpaque(CameraPass& pass);
    void EmitBlended(CameraPass& pass);
    void AddParticles(const Camera& camera, const RenderRegistry& registry, CameraPass& pass);
    void AddLines(const Camera& camera, const RenderRegistry& registry, CameraPass& pass);
    void BuildShadows(const RenderRegistry& registry);
    const SurfaceParams& CachedSurface(const Material* material);

    GroundProbe probe_;
    std::unique_ptr<Texture> particleDot_;
    std::unique_ptr<Texture> shadowBlob_;
    std::unordered_map<const Material*, SurfaceParams> surfaces_;  ///< this frame's reading
    std::vector<MeshItem> opaque_;
    std::vector<MeshItem> blendedMeshes_;
    std::vector<Blended> blended_;
    GeometryBatch shadows_;
};

}  // namespace engine
