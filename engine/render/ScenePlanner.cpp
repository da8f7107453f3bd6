/*
 * Turns the registry's components into a frame plan. Lighting and blob shadows are worked out
 * once, then each camera gets a pass whose commands point by index into its own mesh and geometry
 * batches: opaque meshes first, then shadows, then transparent meshes, particles and lines mixed
 * far to near. The work lists are members refilled for each camera, so one pass must be finished
 * before the next begins. Surfaces read from materials are cached for a single plan.
 */
#include "engine/render/ScenePlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Strings.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr std::string_view kHighlightFamily = "HighlightSlice";
constexpr float kShadowLift = 0.02f;  // metres above the ground, against z-fighting

/// A white texture whose alpha falls from `centre` in the middle to 0 at the rim.
std::unique_ptr<Texture> RadialFalloff(int size, float centre, float power, const char* name) {
    auto t = std::make_unique<Texture>(size, size, name);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The clamp gives the corners, where r exceeds 1, zero alpha, and keeps `pow` from a
            // negative base, which would yield NaN. At size 32 with power 1.6 the pixels nearest
            // the middle have r = 0.044 and reach 0.93 of `centre`.
            const float a = centre * std::pow(Mathf::Clamp01(1.0f - r), power);
            t->SetPixel(x, y, Color{1.0f, 1.0f, 1.0f, a});
        }
    return t;
}

bool Finite(Vector4 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool OnLayers(const Component& c, uint32_t mask) {
    const int layer = c.Owner().Layer();
    // The range test comes first because shifting by a negative count or by 32 is undefined.
    return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

// Corners go in order around the quad; the two triangles share the diagonal from 0 to 2, giving
// six vertices and no index buffer.
void PushQuad(std::vector<DynamicVertex>& out, const Vector3 (&p)[4], const Vector2 (&uv)[4], Color c) {
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(DynamicVertex{p[i], uv[i], c});
}

}  // namespace

// Plans carry raw pointers to these two textures, so a plan must not be drawn once its planner is
// gone.
ScenePlanner::ScenePlanner()
    : particleDot_(RadialFalloff(32, 1.0f, 1.6f, "ParticleDot")),
      shadowBlob_(RadialFalloff(64, 1.0f, 1.3f, "ShadowBlob")) {}

ScenePlanner::~ScenePlanner() = default;

// A null material gives the default surface.
SurfaceParams ScenePlanner::SurfaceOf(const Material* m) {
    SurfaceParams s;
    if (!m) return s;
    const std::string& shader = m->ShaderName();
    // The name is tested before the shader, so a material named after the family takes this kind
    // even if its shader is "Unlit".
    if (text::StartsWith(m->Name(), kHighlightFamily) || shader == kHighlightFamily)
        s.kind = SurfaceParams::Kind::HighlightSlice;
    else if (shader == "Unlit")
        s.kind = SurfaceParams::Kind::Unlit;
    if (m->HasProperty(Material::kColor)) s.color = m->GetColor(Material::kColor);
    s.texture = m->MainTexture();
    if (m->HasProperty(Material::kMainTextureScale)) s.textureScaleOffset = m->GetVector(Material::kMainTextureScale);
    // Only the colour's alpha decides; a texture with see-through pixels does not by itself move a
    // mesh to the blended list.
    s.transparent = s.color.a < 0.999f;
    s.doubleSided = m->HasProperty("Cull") && m->GetFloat("Cull") == 0.0f;
    if (s.kind == SurfaceParams::Kind::HighlightSlice) {
        const Vector4 n = m->GetVector("CutPlaneNormal");
        const Vector4 o = m->GetVector("CutPlaneOrigin");
        // The length is tested squared: 1e-12 stands for a length of 1e-6, below which the normal
        // gives no usable direction.
        const Vector3 normal{n.x, n.y, n.z};
        // An infinite component is how the slicing tools say "no plane yet".
        s.hasCutPlane = Finite(n) && Finite(o) && normal.SqrMagnitude() > 1e-12f;
        if (s.hasCutPlane) {
            s.cutPlaneNormal = normal.Normalized();
            s.cutPlaneOrigin = {o.x, o.y, o.z};
        }
        if (m->HasProperty("HighlightColor")) s.highlightColor = m->GetColor("HighlightColor");
        if (m->HasProperty("HighlightWidth")) s.highlightWidth = std::max(0.0f, m->GetFloat("HighlightWidth"));
    }
    return s;
}

// Mesh items keep pointers to the returned value, so the container must not move its elements as
// it grows, nor be cleared while a plan is being made. Null is a valid key and caches the default
// surface.
const SurfaceParams& ScenePlanner::CachedSurface(const Material* m) {
    auto it = surfaces_.find(m);
    if (it == surfaces_.end()) it = surfaces_.emplace(m, SurfaceOf(m)).first;
    return it->second;
}

void ScenePlanner::Plan(const RenderRegistry& registry, FramePlan& plan) {
    // Materials may be edited or destroyed between frames, so nothing cached is carried over.
    surfaces_.clear();
    const RenderSettings& rs = registry.settings;
    FrameLighting& l = plan.lighting;
    // Reset in full, or a sun from the last frame would remain after its light is switched off.
    l = FrameLighting{};
    if (const Light* sun = registry.Sun()) {
        l.hasSun = true;
        l.sunDirection = sun->GetTransform().Forward().Normalized();
        l.sunColor = sun->GetColor() * sun->Intensity();
        // Keeps the light's intensity out of alpha.
        l.sunColor.a = 1.0f;
    }
    l.ambient = rs.ambientLight;
    // An empty or reversed range turns fog off, as it leaves no span for a linear ramp.
    l.fog = rs.fog && rs.fogEndDistance > rs.fogStartDistance;
    l.fogColor = rs.fogColor;
    l.fogStart = rs.fogStartDistance;
    l.fogEnd = rs.fogEndDistance;
    l.skyTop = rs.skyTopColor;
    l.skyHorizon = rs.skyHorizonColor;
    l.skyGround = rs.skyGroundColor;

    // Shadows do not depend on the camera, so they are built once and copied into each pass.
    BuildShadows(registry);
    for (const Camera* camera : registry.CamerasInDrawOrder()) {
        plan.cameras.emplace_back();
        // The reference to the new pass is used only until the next `emplace_back`, which may move
        // the passes.
        PlanCamera(*camera, registry, plan.cameras.back());
    }
}

void ScenePlanner::PlanCamera(const Camera& camera, const RenderRegistry& registry, CameraPass& pass) {
    // View, projection and position must be set before collecting: culling and depths are computed
    // from them.
    pass.view = camera.WorldToCameraMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.position = camera.GetTransform().Position();
    pass.viewport = camera.PixelRect();
    pass.clear = camera.GetClearMode();
    pass.background = camera.BackgroundColor();

    CollectMeshes(camera, registry, pass);
    EmitOpaque(pass);
    if (!shadows_.vertices.empty()) {
        // Copied rather than moved, because the next camera needs the same shadows.
        pass.geometry.push_back(shadows_);
        pass.commands.push_back({DrawCommand::Kind::Geometry, pass.geometry.size() - 1});
    }
    blended_.clear();
    // Meshes enter first, then particles, then lines; the stable sort keeps that order at equal
    // depths.
    for (size_t i = 0; i < blendedMeshes_.size(); ++i) blended_.push_back({blendedMeshes_[i].depth, true, i});
    AddParticles(camera, registry, pass);
    AddLines(camera, registry, pass);
    EmitBlended(pass);
}

void ScenePlanner::CollectMeshes(const Camera& camera, const RenderRegistry& registry, CameraPass& pass) {
    opaque_.clear();
    blendedMeshes_.clear();
    // Projection times view takes world space to clip space, so world bounds can be tested
    // directly.
    const Frustum frustum(pass.projection * pass.view);
    const Vector3 forward = camera.GetTransform().Forward();
    for (const MeshRenderer* r : registry.meshRenderers.Items()) {
        if (!OnLayers(*r, camera.CullingMask())) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
        if (!mesh || mesh->IndexCount() == 0 || mesh->VertexCount() == 0) continue;
        const Bounds bounds = r->GetBounds();
        if (!frustum.Intersects(bounds)) {
            ++pass.renderersCulled;
            continue;
        }
        ++pass.renderersVisible;
        MeshItem item;
        item.mesh = mesh;
        item.model = r->GetTransform().LocalToWorldMatrix();
        // Depth is measured along the view direction, not as distance from the eye: a centre 10
        // ahead and 3 to the right has depth 10, not 10.44.
        item.depth = Vector3::Dot(bounds.center - pass.position, forward);
        item.order = r->InstanceId();
        // A mesh without a submesh table is one submesh of its whole index buffer.
        const int subMeshes = std::max(1, mesh->SubMeshCount());
        for (int s = 0; s < subMeshes; ++s) {
            const SubMeshDescriptor d =
                mesh->SubMeshCount() > 0 ? mesh->GetSubMesh(s) : SubMeshDescriptor{0, mesh->IndexCount()};
            if (d.indexCount < 3) continue;
            const Material* material = r->SharedMaterialAt(s);
            item.subMesh = s;
            item.indexStart = d.indexStart;
            // Drops a trailing partial triangle: 10 indices draw 9.
            item.indexCount = d.indexCount - d.indexCount % 3;
            // Zero groups the submeshes that have no material, so they can share batches.
            item.materialId = material ? material->InstanceId() : 0;
            item.surface = &CachedSurface(material);
            (item.surface->transparent ? blendedMeshes_ : opaque_).push_back(item);
        }
    }
}

// The surface needs no test of its own, since within one plan it follows from the material.
bool ScenePlanner::SameBatch(const MeshItem& a, const MeshItem& b) {
    return a.materialId == b.materialId && a.mesh == b.mesh && a.subMesh == b.subMesh;
}

void ScenePlanner::StartBatch(CameraPass& pass, const MeshItem& it) {
    MeshBatch b;
    b.mesh = it.mesh;
    b.subMesh = it.subMesh;
    b.indexStart = it.indexStart;
    b.indexCount = it.indexCount;
    b.materialId = it.materialId;
    // Copied by value, because the plan is used after the cache that `surface` points into may be
    // cleared.
    b.surface = *it.surface;
    pass.meshBatches.push_back(std::move(b));
    pass.commands.push_back({DrawCommand::Kind::Mesh, pass.meshBatches.size() - 1});
}

void ScenePlanner::EmitOpaque(CameraPass& pass) {
    // By material, then mesh and submesh; near to far within a batch to spare fill.
    std::sort(opaque_.begin(), opaque_.end(), [](const MeshItem& a, const MeshItem& b) {
        // The first three keys are those `SameBatch` compares, so equal items end up side by side:
        // 100 crates of one mesh and material become one batch with 100 instances. Ids are
        // compared instead of addresses, which differ between runs, and the final key makes ties
        // repeatable under an unstable sort.
        if (a.materialId != b.materialId) return a.materialId < b.materialId;
        if (a.mesh != b.mesh) return a.mesh->InstanceId() < b.mesh->InstanceId();
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    for (size_t i = 0; i < opaque_.size(); ++i) {
        if (i == 0 || !SameBatch(opaque_[i - 1], opaque_[i])) StartBatch(pass, opaque_[i]);
        pass.meshBatches.back().instances.push_back(opaque_[i].model);
    }
}

void ScenePlanner::EmitBlended(CameraPass& pass) {
    // Submeshes of one renderer share a depth, and the stable sort keeps them in submesh order.
    std::stable_sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
    const MeshItem* previous = nullptr;
    for (const Blended& e : blended_) {
        if (!e.mesh) {
            pass.commands.push_back({DrawCommand::Kind::Geometry, e.index});
            // Ends the batch: for a mesh, then particles, then the same mesh again, joining the
            // two instances would draw the farther particles over the nearer mesh or the reverse.
            previous = nullptr;
            continue;
        }
        const MeshItem& it = blendedMeshes_[e.index];
        if (!previous || !SameBatch(*previous, it)) StartBatch(pass, it);
        pass.meshBatches.back().instances.push_back(it.model);
        previous = &it;
    }
}

void ScenePlanner::AddParticles(const Camera& camera, const RenderRegistry& registry, CameraPass& pass) {
    const Frustum frustum(pass.projection * pass.view);
    const Quaternion r = camera.GetTransform().Rotation();
    // Quads are spanned by the camera's own right and up axes, so they all lie parallel to its
    // image plane.
    const Vector3 right = r * Vector3::Right, up = r * Vector3::Up, forward = r * Vector3::Forward;
    static const Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const ParticleSystem* ps : registry.particleSystems.Items()) {
        if (ps->ParticleCount() == 0 || !OnLayers(*ps, camera.CullingMask())) continue;
        const Bounds bounds = ps->GetBounds();
        if (!frustum.Intersects(bounds)) continue;
        const Material* material = ps->SharedMaterial();
        const SurfaceParams& surface = CachedSurface(material);
        GeometryBatch g;
        // Without a material or a texture the soft round dot is used.
        g.texture = material && surface.texture ? surface.texture : particleDot_.get();
        g.blend = ps->settings.additive ? BlendMode::Additive : BlendMode::Alpha;
        g.vertices.reserve(static_cast<size_t>(ps->ParticleCount()) * 6);
        const Color tint = material ? surface.color : Color::White;
        for (const Particle& p : ps->Particles()) {
            const float h = ps->SizeOf(p) * 0.5f;
            const Vector3 rx = right * h, uy = up * h;
            const Vector3 corners[4] = {p.position - rx - uy, p.position + rx - uy, p.position + rx + uy,
                                        p.position - rx + uy};
            PushQuad(g.vertices, corners, kUv, ps->ColorOf(p) * tint);
        }
        pass.geometry.push_back(std::move(g));
        // The whole system is sorted as one item by the centre of its bounds; its particles keep
        // their list order.
        blended_.push_back({Vector3::Dot(bounds.center - pass.position, forward), false, pass.geometry.size() - 1});
    }
}

void ScenePlanner::AddLines(const Camera& camera, const RenderRegistry& registry, CameraPass& pass) {
    const Frustum frustum(pass.projection * pass.view);
    const Transform& ct = camera.GetTransform();
    const Vector3 forward = ct.Forward();
    for (const LineRenderer* line : registry.lineRenderers.Items()) {
        if (line->PositionCount() < 2 || !OnLayers(*line, camera.CullingMask())) continue;
        const Bounds bounds = line->GetBounds();
        if (!frustum.Intersects(bounds)) continue;
        std::vector<Vector3> pts = line->WorldPositions();
        // Repeating the first point closes the loop: four points give n = 5 and four segments.
        // With at least two points, the divisor n - 1 below is never zero.
        if (line->Loop()) pts.push_back(pts.front());
        const size_t n = pts.size();
        const Material* material = line->SharedMaterial();
        const SurfaceParams& surface = CachedSurface(material);
        GeometryBatch g;
        g.texture = material ? surface.texture : nullptr;
        g.blend = BlendMode::Alpha;
        std::vector<Vector3> left(n), rightSide(n);
        std::vector<Color> colors(n);
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n - 1);
            Vector3 tangent;
            // On a loop the first and last points coincide and take the same tangent, so the
            // ribbon meets without a step: for A B C D A both ends use B - D. Other points use
            // their two neighbours, and an open end uses itself and its one neighbour.
            if (line->Loop() && (i == 0 || i == n - 1))
                tangent = pts[1] - pts[n - 2];
            else
                tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
            const Vector3 view = camera.Orthographic() ? forward : pts[i] - pass.position;
            Vector3 side = Vector3::Cross(tangent, view).Normalized();
            // The cross product vanishes when the line runs straight along the view or
            // neighbouring points coincide; the camera's up then serves as the width direction.
            if (side.SqrMagnitude() == 0.0f) side = ct.Rotation() * Vector3::Up;
            const float half = Mathf::Lerp(line->StartWidth(), line->EndWidth(), t) * 0.5f;
            left[i] = pts[i] - side * half;
            rightSide[i] = pts[i] + side * half;
            colors[i] = Color::Lerp(line->StartColor(), line->EndColor(), t) * (material ? surface.color : Color::White);
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            // Texture u advances evenly per point, not by length, so long and short segments get
            // equal shares.
            const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            const DynamicVertex a{left[i], {u0, 0}, colors[i]}, b{rightSide[i], {u0, 1}, colors[i]};
            const DynamicVertex c{rightSide[i + 1], {u1, 1}, colors[i + 1]}, d{left[i + 1], {u1, 0}, colors[i + 1]};
            // Neighbouring segments share their edge points, so the ribbon has no gaps at the
            // joints.
            g.vertices.insert(g.vertices.end(), {a, b, c, a, c, d});
        }
        pass.geometry.push_back(std::move(g));
        blended_.push_back({Vector3::Dot(bounds.center - pass.position, forward), false, pass.geometry.size() - 1});
    }
}

void ScenePlanner::BuildShadows(const RenderRegistry& registry) {
    shadows_.vertices.clear();
    shadows_.texture = shadowBlob_.get();
    shadows_.blend = BlendMode::Alpha;
    static const Vector2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const BlobShadow* s : registry.blobShadows.Items()) {
        const Transform& t = s->GetTransform();
        const Vector3 pos = t.Position();
        // The pivot's height serves only when no enabled mesh renderer is found; the first one
        // found replaces it, even if its bottom lies higher.
        float bottom = pos.y;
        bool any = false;
        for (const MeshRenderer* r : s->Owner().GetComponentsInChildren<MeshRenderer>()) {
            if (!r->IsActiveAndEnabled()) continue;
            const float y = r->GetBounds().Min().y;
            bottom = any ? std::min(bottom, y) : y;
            any = true;
        }
        // Without ground in reach (or a world to ask) the shadow lies at the caster's feet.
        float ground = bottom;
        if (probe_) {
            // The probe is given the pivot, so the reach adds the pivot's height above the feet: a
            // pivot 1 up with a maximum height of 3 gives 4.
            const float reach = std::max(0.0f, pos.y - bottom) + s->MaxHeight();
            if (std::optional<float> hit = probe_(s->Owner(), pos, reach)) ground = *hit;
        }
        // Feet sunk below the ground count as height zero, so the shadow never exceeds its set
        // opacity.
        const float height = std::max(0.0f, bottom - ground);
        // Fades linearly with height: opacity 0.6 at 1.5 of a maximum 3 gives 0.3.
        const float alpha = s->Opacity() * (1.0f - height / s->MaxHeight());
        if (alpha <= 0.005f) continue;
        Vector3 forward = t.Forward();
        // Only the heading is kept, so the shadow stays flat when its caster tilts; a caster
        // facing straight up or down falls back to the world's forward.
        forward.y = 0.0f;
        forward = forward.SqrMagnitude() > 1e-6f ? forward.Normalized() : Vector3::Forward;
        const Vector3 right = Vector3::Cross(Vector3::Up, forward);
        const Vector3 c{pos.x, ground + kShadowLift, pos.z};
        const Vector3 rx = right * (s->Size().x * 0.5f), fz = forward * (s->Size().y * 0.5f);
        const Vector3 corners[4] = {c - rx - fz, c + rx - fz, c + rx + fz, c - rx + fz};
        PushQuad(shadows_.vertices, corners, kUv, Color{0.0f, 0.0f, 0.0f, alpha});
    }
}

}  // namespace engine
