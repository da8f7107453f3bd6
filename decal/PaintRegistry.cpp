/*
 * Keeps paint data per texture and per mesh, keyed by instance id and handed out by reference. A
 * lookup reuses an entry only while its Ref still leads to the same object and, for a mesh, the
 * revision is unchanged. Otherwise it sweeps out entries of destroyed objects and builds the data
 * anew.
 */
#include "decal/PaintRegistry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace decal {

uint32_t TextureCanvas::NextStamp() {
    // Zero is never handed out, because fresh stamps are zero and their texels would count as
    // already reached.
    if (++lastStamp == 0) {
        // After four billion decals the stamps wrap: start them afresh.
        std::fill(stamps.begin(), stamps.end(), 0u);
        lastStamp = 1;
    }
    return lastStamp;
}

PaintRegistry& PaintRegistry::Current() { return engine::Engine::Current().Registry<PaintRegistry>(); }

TextureCanvas& PaintRegistry::CanvasFor(engine::Texture& texture) {
    auto it = canvases_.find(texture.InstanceId());
    if (it != canvases_.end() && it->second.texture.Get() == &texture) return it->second;
    std::erase_if(canvases_, [](const auto& entry) { return !entry.second.texture; });
    TextureCanvas& canvas = canvases_[texture.InstanceId()];
    canvas = TextureCanvas{};
    canvas.texture = &texture;
    // Taken once, when the canvas is made, so a texture written to earlier has those changes in
    // its pristine copy.
    canvas.pristine = texture.Pixels();
    canvas.stamps.assign(static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.Height()), 0u);
    return canvas;
}

// Only the pristine copy is replaced; the stamps and their counter carry on.
void PaintRegistry::ResetPristine(engine::Texture& texture) { CanvasFor(texture).pristine = texture.Pixels(); }

namespace {

/// Both UV ends of an edge, lower end first, as raw bits: edges that share their UVs match.
using EdgeKey = std::array<uint32_t, 4>;

uint32_t Bits(float f) {
    if (f == 0.0f) f = 0.0f;  // -0 and +0 are the same place
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Neighbouring triangles usually run along a shared edge in opposite directions; ordering the ends
// gives both the same key. The match is bit for bit, so UVs that differ only slightly make two
// separate edges.
EdgeKey KeyOf(engine::Vector2 a, engine::Vector2 b) {
    EdgeKey ka{Bits(a.x), Bits(a.y), Bits(b.x), Bits(b.y)};
    EdgeKey kb{Bits(b.x), Bits(b.y), Bits(a.x), Bits(a.y)};
    return ka < kb ? ka : kb;
}

}  // namespace

const MeshSurface& PaintRegistry::SurfaceOf(engine::Mesh& mesh) {
    auto it = surfaces_.find(mesh.InstanceId());
    if (it != surfaces_.end() && it->second.mesh.Get() == &mesh && it->second.revision == mesh.Revision())
        return it->second;
    std::erase_if(surfaces_, [](const auto& entry) { return !entry.second.mesh; });
    MeshSurface& s = surfaces_[mesh.InstanceId()];
    s = MeshSurface{};
    s.mesh = &mesh;
    s.revision = mesh.Revision();
    s.triangles = mesh.SubMeshCount() > 0 ? mesh.GetIndices(0) : mesh.IndexBuffer();
    // Cuts an incomplete last triangle: 8 indices become 6.
    s.triangles.resize(s.triangles.size() / 3 * 3);
    const auto& uv = mesh.UV();
    const auto& vertices = mesh.Vertices();
    // Drop triangles that point past the vertex arrays: they cannot be painted.
    std::vector<uint32_t> kept;
    kept.reserve(s.triangles.size());
    for (size_t t = 0; t < s.triangles.size(); t += 3) {
        const uint32_t a = s.triangles[t], b = s.triangles[t + 1], c = s.triangles[t + 2];
        // The smaller array sets the limit, so a mesh without UVs ends up with no triangles and
        // decals reach nothing on it.
        const size_t n = std::min(uv.size(), vertices.size());
        if (a < n && b < n && c < n) kept.insert(kept.end(), {a, b, c});
    }
    s.triangles = std::move(kept);
    // Every edge has to be counted before any can be judged, hence two passes over the triangles.
    std::map<EdgeKey, int> uses;
    for (size_t t = 0; t < s.triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++uses[KeyOf(uv[s.triangles[t + k]], uv[s.triangles[t + (k + 1) % 3]])];
    // An edge used once borders an island. In a quad of two triangles the diagonal is used twice
    // and stays closed, while the four outer edges are open; a triangle with edges 0 and 2 open
    // stores 1 + 4 = 5.
    s.openEdges.assign(s.triangles.size() / 3, 0);
    for (size_t t = 0; t < s.triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k)
            if (uses[KeyOf(uv[s.triangles[t + k]], uv[s.triangles[t + (k + 1) % 3]])] == 1)
                s.openEdges[t / 3] |= static_cast<uint8_t>(1u << k);
    return s;
}

}  // namespace decal
