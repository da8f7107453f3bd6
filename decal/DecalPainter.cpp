/*
 * Carries one decal from request to changed texels. CreateDecal checks its inputs, maps the mesh's
 * vertices into decal coordinates, gathers the triangles the projection box may touch, and only
 * then opens the target's pixels for writing. The surface data, the pristine copy, the stamps and
 * the scratch arrays live in the engine's PaintRegistry and so outlast the call. The stamp taken
 * for each decal is what keeps overlapping triangles from blending a texel twice.
 */
#include "decal/DecalPainter.h"

#include <string>

#include "decal/DecalProjector.h"
#include "decal/PaintRegistry.h"
#include "decal/UvRasterizer.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace decal {

using engine::Texture;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kContext = "Decal";

// Hands back a default PaintResult, whose painted is false; that flag is how a caller tells a
// refusal from a decal that merely missed.
PaintResult Refuse(const std::string& why) {
    engine::Log::Error(why + "; nothing painted", kContext);
    return {};
}

/// True when the corners' coordinates all lie beyond one face of the decal box.
bool OutsideBox(const Vector3& a, const Vector3& b, const Vector3& c) {
    // A quick rejection only: corners at u = 1.2, 1.5 and 3 are dropped, but corners at u = -1 and
    // 2 are kept because the triangle may span the box. A kept triangle can still pass by a corner
    // of the box.
    for (int k = 0; k < 3; ++k) {
        if (a[k] < 0.0f && b[k] < 0.0f && c[k] < 0.0f) return true;
        if (a[k] > 1.0f && b[k] > 1.0f && c[k] > 1.0f) return true;
    }
    return false;
}

}  // namespace

// The texture is reached through the shared material, so other objects drawn with the same texture
// show the decal too.
Texture* DecalPainter::TargetTexture(const engine::SceneObject& target) {
    auto* renderer = target.GetComponent<engine::MeshRenderer>();
    engine::Material* material = renderer ? renderer->SharedMaterial() : nullptr;
    return material ? material->MainTexture() : nullptr;
}

// Each check returns before the registry or a pixel is touched, so a refused decal leaves no trace
// but the log line.
PaintResult DecalPainter::CreateDecal(engine::SceneObject& target, Vector3 position, engine::Quaternion rotation,
                                      const Texture* decalTexture, const DecalOptions& options) {
    const std::string name = "\"" + target.Name() + "\"";
    auto* filter = target.GetComponent<engine::MeshFilter>();
    engine::Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) return Refuse(name + " has no mesh to paint on");
    Texture* texture = TargetTexture(target);
    if (!texture) return Refuse(name + " has no texture to paint into");
    engine::TextureError error;
    // The trial read of one texel also fills the error, whose text is added to the log.
    if (!texture->IsReadable() || !texture->GetPixel(0, 0, &error))
        return Refuse("the texture \"" + texture->Name() + "\" of " + name + " is not writable" +
                      (error.message.empty() ? std::string() : ": " + error.message));
    if (decalTexture && (!decalTexture->IsReadable() || !decalTexture->GetPixel(0, 0, &error)))
        return Refuse("the decal texture \"" + decalTexture->Name() + "\" cannot be read");
    const DecalProjector projector(position, rotation, options);
    if (!projector.Valid())
        return Refuse("a decal on " + name + " needs a finite position and rotation and a positive size");
    PaintResult result;
    // Set before any triangle is looked at: a decal that misses the mesh still reports painted,
    // with both counts at 0.
    result.painted = true;

    PaintRegistry& registry = PaintRegistry::Current();
    const MeshSurface& surface = registry.SurfaceOf(*mesh);
    const auto& vertices = mesh->Vertices();
    const auto& uv = mesh->UV();
    const engine::Matrix4x4& toWorld = target.GetTransform().LocalToWorldMatrix();
    // A mirroring transform turns the winding, and with it which side faces out.
    const Vector3 cx = toWorld.MultiplyVector(Vector3::Right), cy = toWorld.MultiplyVector(Vector3::Up),
                  cz = toWorld.MultiplyVector(Vector3::Forward);
    // The sign of the determinant of the transform's axes. A scale of (-1, 1, 1) gives cross(cx,
    // cy) = (0, 0, -1), whose dot with cz is -1, so the normals below are flipped back.
    const float handedness = Vector3::Dot(Vector3::Cross(cx, cy), cz) < 0.0f ? -1.0f : 1.0f;

    // Both arrays are shared by every decal of this engine and overwritten here, so nothing may
    // keep their contents from one call to the next.
    std::vector<Vector3>& coordinates = registry.decalCoordinates;
    std::vector<Vector3>& world = registry.worldPositions;
    world.resize(vertices.size());
    coordinates.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        world[i] = toWorld.MultiplyPoint3x4(vertices[i]);
        coordinates[i] = projector.ToDecal(world[i]);
    }

    // Triangles facing the decal inside its box; nothing is written when there are none.
    std::vector<TexelTriangle> reached;
    const float width = static_cast<float>(texture->Width()), height = static_cast<float>(texture->Height());
    const Vector3 direction = projector.Direction();
    // SurfaceOf has already dropped triangles with indices past the vertex or UV arrays, so the
    // lookups below need no range check.
    for (size_t t = 0; t < surface.triangles.size(); t += 3) {
        const uint32_t a = surface.triangles[t], b = surface.triangles[t + 1], c = surface.triangles[t + 2];
        if (OutsideBox(coordinates[a], coordinates[b], coordinates[c])) continue;
        const Vector3 outward = Vector3::Cross(world[b] - world[a], world[c] - world[a]) * handedness;
        // Written as a negated test so that a NaN product is skipped as well as a zero one.
        if (!(Vector3::Dot(outward, direction) < 0.0f)) continue;  // faces away, or has no area
        TexelTriangle tri;
        const uint32_t corner[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            // UVs become texel units without wrapping: u = 1.25 on a texture 256 wide gives x =
            // 320.
            tri.corner[k] = Vector2(uv[corner[k]].x * width, uv[corner[k]].y * height);
            tri.decal[k] = coordinates[corner[k]];
        }
        tri.openEdges = surface.openEdges[t / 3];
        reached.push_back(tri);
    }
    result.trianglesReached = static_cast<int>(reached.size());
    // Leaving here spares a missed decal the pristine copy and the request for writable pixels.
    if (reached.empty()) return result;

    // Must come before the first write: on first use the canvas copies the current pixels as the
    // state erasing returns to.
    TextureCanvas& canvas = registry.CanvasFor(*texture);
    const DecalSampler sampler(decalTexture);
    TexelBlender blender(texture->MutablePixels().data(), canvas.pristine.data(), canvas.stamps.data(),
                         canvas.NextStamp(), sampler, options.color, options.mode);
    const UvRasterizer rasterizer(texture->Width(), texture->Height());
    // The first triangle to reach a texel claims it through the stamp, so all interiors go before
    // any border. In a single loop, one triangle's border could take a texel that lies inside a
    // later triangle.
    for (const TexelTriangle& tri : reached) rasterizer.PaintInterior(tri, blender);
    for (const TexelTriangle& tri : reached) rasterizer.PaintBorder(tri, blender);
    result.texelsChanged = blender.Painted();
    return result;
}

}  // namespace decal
