/*
 * Draws a FramePlan through OpenGL and keeps GPU copies of the meshes and textures it names. Draw
 * sends each camera pass to DrawPass, then the canvas quads to DrawUi, and adds up the draw calls
 * they report. Meshes and textures are uploaded on first use and again when their revision
 * changes, and Sweep later frees the copies whose source is gone. GL state persists from one step
 * to the next, so the order of the state changes matters. The GL context has to be current for
 * construction, drawing and destruction alike.
 */
#include "engine/render/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/window/GlContext.h"

namespace engine {

namespace {

// Attribute slots of the mesh program; 4..7 are the instance's model matrix columns.
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4;

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};
static_assert(sizeof(MeshVertex) == 36);

// Maps 0..1 to 0..255 with rounding, so 0.5 gives 127.5 and then 128. Values outside the range are
// clamped, so a vertex colour brighter than 1 is stored as 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

struct MeshProgram {
    GLuint id = 0;
    GLint viewProj, texture, color, lit, sunDirection, sunColor, ambient, fog, fogColor, fogRange, camera;
    GLint highlight, cutNormal, cutOrigin, highlightColor, highlightWidth, uvScaleOffset;
};
struct DynamicProgram {
    GLuint id = 0;
    GLint viewProj, texture, fog, fogColor, fogRange, camera;
};
struct SkyProgram {
    GLuint id = 0;
    GLint inverseViewProj, top, horizon, ground;
};

}  // namespace

// Owns the GL objects of the backend. The context is held by reference, so it must outlive the
// backend, whose destructor still makes GL calls.
struct GlRenderBackend::Impl {
    GlContext& context;
    GlFunctions gl;
    bool ok = false;
    std::string error;
    MeshProgram mesh;
    DynamicProgram dynamic;
    SkyProgram sky;
    GLuint dynamicVao = 0, dynamicVbo = 0, uiVao = 0, uiVbo = 0, skyVao = 0, instanceVbo = 0, white = 0;

    struct MeshEntry {
        // Turns false once the mesh is destroyed, which is what Sweep looks for; comparing it with
        // the caller's object also catches an id that now belongs to a different mesh.
        Ref<Mesh> alive;
        uint64_t revision = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    struct TextureEntry {
        Ref<Texture> alive;
        uint64_t revision = 0;
        GLuint id = 0;
    };
    // Keyed by instance id. A std::map keeps the address of an entry when others are added, so the
    // pointer MeshFor returns stays valid until Sweep erases the entry.
    std::map<int64_t, MeshEntry> meshes;
    // The flag is the mipmapped choice: filter and wrap modes belong to the GL texture, so an
    // image used both on a mesh and in the UI has two copies.
    std::map<std::pair<int64_t, bool>, TextureEntry> textures;
    int framesSinceSweep = 0;

    std::vector<float> instanceData;
    std::vector<DynamicVertex> dynamicData;

    explicit Impl(GlContext& c) : context(c) {}
    /// A vertex array over a new buffer of float vertices: position, uv, colour (slots 0-2).
    GLuint VertexArray(GLuint& vbo, GLint positionSize, GLsizei stride, size_t position, size_t uv, size_t color);
    bool Start();
    void Stop();
    GLuint TextureFor(const Texture* t, bool mipmapped);
    const MeshEntry* MeshFor(const Mesh& m);
    void UploadMesh(MeshEntry& e, const Mesh& m);
    void Sweep();

    void DrawSky(const Matrix4x4& view, const Matrix4x4& projection, const FrameLighting& l);
    int DrawPass(const CameraPass& pass, const FrameLighting& l);
    int DrawUi(const UiPass& ui, int width, int height);
    void SetBlend(BlendMode mode);
};

// Serves the two layouts made of floats alone. The new array and buffer are left bound, so Start
// unbinds the array after the last call.
GLuint GlRenderBackend::Impl::VertexArray(GLuint& vbo, GLint positionSize, GLsizei stride, size_t position, size_t uv,
                                          size_t color) {
    GLuint vao = 0;
    gl.GenVertexArrays(1, &vao);
    gl.GenBuffers(1, &vbo);
    gl.BindVertexArray(vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    const struct {
        GLint size;
        size_t offset;
    } attributes[] = {{positionSize, position}, {2, uv}, {4, color}};
    for (GLuint i = 0; i < 3; ++i) {
        gl.EnableVertexAttribArray(i);
        gl.VertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride, Offset(attributes[i].offset));
    }
    return vao;
}

// Loads the functions, builds the three programs, then creates the shared buffers. An early return
// leaves the ids not yet made at 0, which Stop relies on to skip them.
bool GlRenderBackend::Impl::Start() {
    std::string missing;
    if (!gl.Load(context, &missing)) {
        error = "the GL context lacks " + missing;
        return false;
    }
    const bool es = context.IsEs();
    mesh.id = gl_shaders::Build(gl, es, gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, &error);
    dynamic.id = gl_shaders::Build(gl, es, gl_shaders::kDynamicVertex, gl_shaders::kDynamicFragment, &error);
    sky.id = gl_shaders::Build(gl, es, gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, &error);
    if (!mesh.id || !dynamic.id || !sky.id) return false;
    // A uniform the linker has dropped yields -1, and GL ignores values set at -1, so the
    // locations need no check.
    auto u = [&](GLuint p, const char* name) { return gl.GetUniformLocation(p, name); };
    mesh.viewProj = u(mesh.id, "uViewProj"), mesh.texture = u(mesh.id, "uTexture"), mesh.color = u(mesh.id, "uColor");
    mesh.lit = u(mesh.id, "uLit"), mesh.sunDirection = u(mesh.id, "uSunDirection");
    mesh.sunColor = u(mesh.id, "uSunColor"), mesh.ambient = u(mesh.id, "uAmbient"), mesh.fog = u(mesh.id, "uFog");
    mesh.fogColor = u(mesh.id, "uFogColor"), mesh.fogRange = u(mesh.id, "uFogRange");
    mesh.camera = u(mesh.id, "uCameraPosition"), mesh.highlight = u(mesh.id, "uHighlight");
    mesh.cutNormal = u(mesh.id, "uCutNormal"), mesh.cutOrigin = u(mesh.id, "uCutOrigin");
    mesh.highlightColor = u(mesh.id, "uHighlightColor"), mesh.highlightWidth = u(mesh.id, "uHighlightWidth");
    mesh.uvScaleOffset = u(mesh.id, "uUvScaleOffset");
    dynamic.viewProj = u(dynamic.id, "uViewProj"), dynamic.texture = u(dynamic.id, "uTexture");
    dynamic.fog = u(dynamic.id, "uFog"), dynamic.fogColor = u(dynamic.id, "uFogColor");
    dynamic.fogRange = u(dynamic.id, "uFogRange"), dynamic.camera = u(dynamic.id, "uCameraPosition");
    sky.inverseViewProj = u(sky.id, "uInverseViewProj"), sky.top = u(sky.id, "uTop");
    sky.horizon = u(sky.id, "uHorizon"), sky.ground = u(sky.id, "uGround");

    gl.GenBuffers(1, &instanceVbo);
    // An array without attributes: a core profile refuses to draw with none bound, even for the
    // sky triangle, which reads no buffer.
    gl.GenVertexArrays(1, &skyVao);
    // CPU-built triangles: position, uv, colour. UI vertices: the same with a 2D position
    // (z reads as 0), so one program draws both.
    dynamicVao = VertexArray(dynamicVbo, 3, sizeof(DynamicVertex), offsetof(DynamicVertex, position),
                             offsetof(DynamicVertex, uv), offsetof(DynamicVertex, color));
    uiVao = VertexArray(uiVbo, 2, sizeof(UiVertex), offsetof(UiVertex, position), offsetof(UiVertex, uv),
                        offsetof(UiVertex, color));
    gl.BindVertexArray(0);

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &white);
    gl.BindTexture(GL_TEXTURE_2D, white);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    gl.FrontFace(GL_CW);  // left-handed frame: clockwise seen from outside is the front
    gl.CullFace(GL_BACK);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    // Empties the error flags raised during setup; ReadPixels tests them later and would report a
    // failure that is not its own.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    return true;
}

void GlRenderBackend::Impl::Stop() {
    // If Load stopped before DeleteBuffers there is nothing to free. If it stopped later, the
    // caches are empty and all ids are 0, so no pointer that may still be null is called.
    if (!gl.DeleteBuffers) return;
    for (auto& [id, e] : meshes) {
        gl.DeleteVertexArrays(1, &e.vao);
        gl.DeleteBuffers(1, &e.vbo);
        gl.DeleteBuffers(1, &e.ibo);
    }
    meshes.clear();
    for (auto& [key, e] : textures) gl.DeleteTextures(1, &e.id);
    textures.clear();
    for (GLuint* b : {&dynamicVbo, &uiVbo, &instanceVbo})
        if (*b) gl.DeleteBuffers(1, b);
    for (GLuint* a : {&dynamicVao, &uiVao, &skyVao})
        if (*a) gl.DeleteVertexArrays(1, a);
    if (white) gl.DeleteTextures(1, &white);
    for (GLuint p : {mesh.id, dynamic.id, sky.id})
        if (p) gl.DeleteProgram(p);
}

// Returns the GL texture for an image, uploading it when it is new or its revision has changed. An
// upload changes the binding of the active unit, so callers bind the result themselves after the
// call.
GLuint GlRenderBackend::Impl::TextureFor(const Texture* t, bool mipmapped) {
    if (!t) return white;
    TextureEntry& e = textures[{t->InstanceId(), mipmapped}];
    // Revision alone is not enough: a different object under the same id could carry the same
    // number.
    if (e.id && e.revision == t->Revision() && e.alive.Get() == t) return e.id;
    if (!e.id) gl.GenTextures(1, &e.id);
    e.alive = Ref<Texture>(const_cast<Texture*>(t));
    e.revision = t->Revision();
    gl.BindTexture(GL_TEXTURE_2D, e.id);
    // Rows are bottom-up in both: row 0 of a texture is v = 0.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels().data());
    // World surfaces shrink with distance and may tile, so they get mipmaps and repeat; UI images
    // clamp, so filtering at an edge does not pull in the opposite side.
    if (mipmapped) {
        gl.GenerateMipmap(GL_TEXTURE_2D);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return e.id;
}

// Packs the mesh's separate arrays into one interleaved buffer and records the layout in the
// vertex array. It reuses the entry's GL names when they exist, so a changed mesh replaces its
// data in place.
void GlRenderBackend::Impl::UploadMesh(MeshEntry& e, const Mesh& m) {
    const size_t n = static_cast<size_t>(m.VertexCount());
    const auto& pos = m.Vertices();
    const auto& nor = m.Normals();
    const auto& uv = m.UV();
    const auto& col = m.Colors();
    std::vector<MeshVertex> v(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = pos[i];
        // Normals, uvs and colours may be shorter than the vertices: with 4 vertices and 2
        // normals, vertices 2 and 3 get Up.
        const Vector3 nn = i < nor.size() ? nor[i] : Vector3::Up;
        const Vector2 t = i < uv.size() ? uv[i] : Vector2{};
        const Color c = i < col.size() ? col[i] : Color::White;
        v[i] = MeshVertex{{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {t.x, t.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
    }
    // Indices past the vertex array would read outside the buffer: they point at vertex 0.
    std::vector<uint32_t> indices = m.IndexBuffer();
    for (uint32_t& i : indices)
        if (i >= n) i = 0;
    if (!e.vao) {
        gl.GenVertexArrays(1, &e.vao);
        gl.GenBuffers(1, &e.vbo);
        gl.GenBuffers(1, &e.ibo);
    }
    gl.BindVertexArray(e.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, e.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(kPosition);
    gl.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    gl.EnableVertexAttribArray(kNormal);
    gl.VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    gl.EnableVertexAttribArray(kUv);
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, uv)));
    gl.EnableVertexAttribArray(kColor);
    gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, color)));
    // A matrix attribute takes four slots of 4 floats. The divisor 1 steps them once per instance
    // instead of once per vertex; their pointers are set in DrawPass, because each batch starts
    // elsewhere in the instance buffer.
    for (GLuint i = 0; i < 4; ++i) {
        gl.EnableVertexAttribArray(kModel + i);
        gl.VertexAttribDivisor(kModel + i, 1);
    }
    // The index buffer binding is part of the vertex array, so this has to happen before the array
    // is unbound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                  GL_STATIC_DRAW);
    gl.BindVertexArray(0);
}

// Call it before binding a vertex array for drawing, since an upload leaves none bound.
const GlRenderBackend::Impl::MeshEntry* GlRenderBackend::Impl::MeshFor(const Mesh& m) {
    MeshEntry& e = meshes[m.InstanceId()];
    if (!e.vao || e.revision != m.Revision() || e.alive.Get() != &m) {
        UploadMesh(e, m);
        e.revision = m.Revision();
        e.alive = Ref<Mesh>(const_cast<Mesh*>(&m));
    }
    return &e;
}

// Draw calls this at its end, but the caches are walked on every 120th call only. It frees the
// copies of dead objects; a live mesh that is no longer drawn keeps its copy.
void GlRenderBackend::Impl::Sweep() {
    // GPU copies of meshes and textures that no longer exist.
    if (++framesSinceSweep < 120) return;
    framesSinceSweep = 0;
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.alive) {
            ++it;
            continue;
        }
        gl.DeleteVertexArrays(1, &it->second.vao);
        gl.DeleteBuffers(1, &it->second.vbo);
        gl.DeleteBuffers(1, &it->second.ibo);
        it = meshes.erase(it);
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.alive) {
            ++it;
            continue;
        }
        gl.DeleteTextures(1, &it->second.id);
        it = textures.erase(it);
    }
}

void GlRenderBackend::Impl::SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        gl.Disable(GL_BLEND);
        return;
    }
    gl.Enable(GL_BLEND);
    // Additive keeps the target's alpha. Alpha mixes colour and adds coverage: red 1 at alpha 0.25
    // over red 0.4 gives 0.25 + 0.3 = 0.55, and over alpha 1 the result stays 0.25 + 0.75 = 1.
    if (mode == BlendMode::Additive)
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws one triangle into the current viewport without testing or writing depth. Depth testing,
// depth writes and culling are still off afterwards, so DrawPass sets them again for its commands.
void GlRenderBackend::Impl::DrawSky(const Matrix4x4& view, const Matrix4x4& projection, const FrameLighting& l) {
    Matrix4x4 rotation = view;  // directions only: the camera's turn, not its place
    rotation.m[3][0] = rotation.m[3][1] = rotation.m[3][2] = 0.0f;
    const Matrix4x4 inverse = (projection * rotation).Inverse();
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    SetBlend(BlendMode::Opaque);
    gl.UseProgram(sky.id);
    gl.UniformMatrix4fv(sky.inverseViewProj, 1, GL_FALSE, inverse.Data());
    gl.Uniform3f(sky.top, l.skyTop.r, l.skyTop.g, l.skyTop.b);
    gl.Uniform3f(sky.horizon, l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
    gl.Uniform3f(sky.ground, l.skyGround.r, l.skyGround.g, l.skyGround.b);
    gl.BindVertexArray(skyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
}

// Clears the viewport, uploads all instances and triangles of the pass, sets the uniforms its
// draws share, then runs the commands in their given order. That order matters for blending, and
// nothing is sorted here.
int GlRenderBackend::Impl::DrawPass(const CameraPass& pass, const FrameLighting& l) {
    int calls = 0;
    const GLint x = static_cast<GLint>(std::lround(pass.viewport.x)), y = static_cast<GLint>(std::lround(pass.viewport.y));
    const GLsizei w = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(pass.viewport.width)));
    const GLsizei h = std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(pass.viewport.height)));
    gl.Viewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so without it one camera's clear would
    // wipe the other viewports.
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(x, y, w, h);
    // Clearing depth obeys the depth mask, which DrawUi may have left off in the frame before.
    gl.DepthMask(GL_TRUE);
    // The sky paints over the colour, so only depth is cleared for it. DepthOnly keeps the picture
    // of earlier cameras and draws on top, and Nothing keeps their depth as well.
    switch (pass.clear) {
        case Camera::ClearMode::Sky:
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            DrawSky(pass.view, pass.projection, l);
            ++calls;
            break;
        case Camera::ClearMode::SolidColor:
            gl.ClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearMode::DepthOnly:
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearMode::Nothing:
            break;
    }

    // The frame's instance matrices and CPU-built triangles, each in one buffer.
    instanceData.clear();
    // These starts are in bytes and those in geometryStart are in vertices, as the draw calls
    // below expect. Both run parallel to the pass's batch lists, so a command's index fits them.
    std::vector<size_t> instanceStart;
    for (const MeshBatch& b : pass.meshBatches) {
        instanceStart.push_back(instanceData.size() * sizeof(float));
        for (const Matrix4x4& m : b.instances) instanceData.insert(instanceData.end(), m.Data(), m.Data() + 16);
    }
    dynamicData.clear();
    std::vector<GLint> geometryStart;
    for (const GeometryBatch& g : pass.geometry) {
        geometryStart.push_back(static_cast<GLint>(dynamicData.size()));
        dynamicData.insert(dynamicData.end(), g.vertices.begin(), g.vertices.end());
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)), instanceData.data(),
                  GL_STREAM_DRAW);
    gl.BindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicData.size() * sizeof(DynamicVertex)),
                  dynamicData.data(), GL_STREAM_DRAW);

    const Matrix4x4 viewProj = pass.projection * pass.view;
    // Keeps the fog range from being empty: start 50 and end 50 give a far end of 51.
    const float fogFar = l.fogEnd > l.fogStart ? l.fogEnd : l.fogStart + 1.0f;
    gl.UseProgram(mesh.id);
    gl.UniformMatrix4fv(mesh.viewProj, 1, GL_FALSE, viewProj.Data());
    gl.Uniform1i(mesh.texture, 0);
    gl.Uniform3f(mesh.sunDirection, l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
    const Color sun = l.hasSun ? l.sunColor : Color::Black;
    gl.Uniform3f(mesh.sunColor, sun.r, sun.g, sun.b);
    gl.Uniform3f(mesh.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    gl.Uniform1i(mesh.fog, l.fog ? 1 : 0);
    gl.Uniform3f(mesh.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    gl.Uniform2f(mesh.fogRange, l.fogStart, fogFar);
    gl.Uniform3f(mesh.camera, pass.position.x, pass.position.y, pass.position.z);
    gl.UseProgram(dynamic.id);
    gl.UniformMatrix4fv(dynamic.viewProj, 1, GL_FALSE, viewProj.Data());
    gl.Uniform1i(dynamic.texture, 0);
    gl.Uniform3f(dynamic.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    gl.Uniform2f(dynamic.fogRange, l.fogStart, fogFar);
    gl.Uniform3f(dynamic.camera, pass.position.x, pass.position.y, pass.position.z);

    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.ActiveTexture(GL_TEXTURE0);
    for (const DrawCommand& c : pass.commands) {
        if (c.kind == DrawCommand::Kind::Mesh) {
            const MeshBatch& b = pass.meshBatches[c.index];
            const MeshEntry* entry = MeshFor(*b.mesh);
            const SurfaceParams& s = b.surface;
            // Mesh and geometry commands may alternate, so each one selects its program and sets
            // its own blend, depth and cull state.
            gl.UseProgram(mesh.id);
            gl.Uniform4f(mesh.color, s.color.r, s.color.g, s.color.b, s.color.a);
            const Vector4& st = s.textureScaleOffset;
            gl.Uniform4f(mesh.uvScaleOffset, st.x, st.y, st.z, st.w);
            gl.Uniform1i(mesh.lit, s.kind == SurfaceParams::Kind::Unlit ? 0 : 1);
            const bool cut = s.kind == SurfaceParams::Kind::HighlightSlice && s.hasCutPlane;
            gl.Uniform1i(mesh.highlight, cut ? 1 : 0);
            if (cut) {
                gl.Uniform3f(mesh.cutNormal, s.cutPlaneNormal.x, s.cutPlaneNormal.y, s.cutPlaneNormal.z);
                gl.Uniform3f(mesh.cutOrigin, s.cutPlaneOrigin.x, s.cutPlaneOrigin.y, s.cutPlaneOrigin.z);
                gl.Uniform4f(mesh.highlightColor, s.highlightColor.r, s.highlightColor.g, s.highlightColor.b,
                             s.highlightColor.a);
                gl.Uniform1f(mesh.highlightWidth, std::max(1e-4f, s.highlightWidth));
            }
            gl.BindTexture(GL_TEXTURE_2D, TextureFor(s.texture, true));
            SetBlend(s.transparent ? BlendMode::Alpha : BlendMode::Opaque);
            // Blended surfaces test depth but do not write it, so they cannot hide others drawn
            // after them.
            gl.DepthMask(s.transparent ? GL_FALSE : GL_TRUE);
            if (s.doubleSided)
                gl.Disable(GL_CULL_FACE);
            else
                gl.Enable(GL_CULL_FACE);
            gl.BindVertexArray(entry->vao);
            gl.BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // The pointers are set again for each batch because an ES 3 draw cannot name a first
            // instance. After a batch of 3 instances the next starts at 3 * 64 = 192 bytes, and
            // its third column at 192 + 32 = 224.
            for (GLuint i = 0; i < 4; ++i)
                gl.VertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                       Offset(instanceStart[c.index] + i * 4 * sizeof(float)));
            gl.DrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                                     Offset(static_cast<size_t>(b.indexStart) * sizeof(uint32_t)),
                                     static_cast<GLsizei>(b.instances.size()));
            ++calls;
        } else {
            const GeometryBatch& g = pass.geometry[c.index];
            // FramePlan::DrawCalls leaves empty geometry out as well, which keeps the two counts
            // equal.
            if (g.vertices.empty()) continue;
            gl.UseProgram(dynamic.id);
            gl.Uniform1i(dynamic.fog, g.fog && l.fog ? 1 : 0);
            gl.BindTexture(GL_TEXTURE_2D, TextureFor(g.texture, true));
            SetBlend(g.blend);
            gl.DepthMask(GL_FALSE);
            gl.Disable(GL_CULL_FACE);
            gl.Enable(GL_POLYGON_OFFSET_FILL);
            // Negative offsets pull the triangles towards the viewer, so those lying on a surface,
            // such as blob shadows, do not flicker against it.
            gl.PolygonOffset(-1.0f, -2.0f);
            gl.BindVertexArray(dynamicVao);
            gl.DrawArrays(GL_TRIANGLES, geometryStart[c.index], static_cast<GLsizei>(g.vertices.size()));
            gl.Disable(GL_POLYGON_OFFSET_FILL);
            ++calls;
        }
    }
    gl.DepthMask(GL_TRUE);
    return calls;
}

// Draws over the finished cameras in screen pixels and in list order. All calls share one upload,
// each being a vertex range with its own texture and clip.
int GlRenderBackend::Impl::DrawUi(const UiPass& ui, int width, int height) {
    if (ui.calls.empty()) return 0;
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    SetBlend(BlendMode::Alpha);
    gl.UseProgram(dynamic.id);
    const Matrix4x4 ortho = Matrix4x4::Orthographic(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                                                    -1.0f, 1.0f);
    gl.UniformMatrix4fv(dynamic.viewProj, 1, GL_FALSE, ortho.Data());
    gl.Uniform1i(dynamic.texture, 0);
    // The program is shared with the world's triangles, which may have left fog on.
    gl.Uniform1i(dynamic.fog, 0);
    gl.BindVertexArray(uiVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(UiVertex)), ui.vertices.data(),
                  GL_STREAM_DRAW);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.Enable(GL_SCISSOR_TEST);
    int calls = 0;
    for (const UiDrawCall& c : ui.calls) {
        if (c.clip) {
            // Rounded outwards so that partly covered pixels stay: 10.4 to 20.2 becomes 10 to 21,
            // 11 wide. An inverted rectangle gets size 0, as GL rejects a negative one.
            const GLint x0 = static_cast<GLint>(std::floor(c.clipRect.xMin()));
            const GLint y0 = static_cast<GLint>(std::floor(c.clipRect.yMin()));
            const GLint x1 = static_cast<GLint>(std::ceil(c.clipRect.xMax()));
            const GLint y1 = static_cast<GLint>(std::ceil(c.clipRect.yMax()));
            gl.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            gl.Scissor(0, 0, width, height);
        }
        gl.BindTexture(GL_TEXTURE_2D, TextureFor(c.texture, false));
        gl.DrawArrays(GL_TRIANGLES, c.firstVertex, c.vertexCount);
        ++calls;
    }
    gl.Disable(GL_SCISSOR_TEST);
    return calls;
}

// A failed start is logged and remembered, not thrown: afterwards Draw returns 0, ReadPixels
// returns false and Present does nothing.
GlRenderBackend::GlRenderBackend(GlContext& context) : impl_(std::make_unique<Impl>(context)) {
    impl_->ok = impl_->Start();
    if (!impl_->ok) Log::Error("The renderer cannot draw: " + impl_->error);
}

GlRenderBackend::~GlRenderBackend() { impl_->Stop(); }

bool GlRenderBackend::Ok() const { return impl_->ok; }
const std::string& GlRenderBackend::Error() const { return impl_->error; }
int GlRenderBackend::CachedMeshes() const { return static_cast<int>(impl_->meshes.size()); }
int GlRenderBackend::CachedTextures() const { return static_cast<int>(impl_->textures.size()); }

// Returns the number of draw calls issued. Sizes come from the context's drawable area, not from
// the plan's width and height, and are raised to at least 1 so that the aspect ratio cannot divide
// by 0.
int GlRenderBackend::Draw(const FramePlan& plan) {
    if (!impl_->ok) return 0;
    Impl& d = *impl_;
    const int width = std::max(1, d.context.DrawableWidth()), height = std::max(1, d.context.DrawableHeight());
    int calls = 0;
    if (plan.cameras.empty()) {
        // Nothing looks at the world: the sky as seen looking ahead fills the screen.
        d.gl.Viewport(0, 0, width, height);
        // Still on if the last frame ended with a camera pass and no UI; it would confine the
        // clear and the sky to that viewport.
        d.gl.Disable(GL_SCISSOR_TEST);
        d.gl.DepthMask(GL_TRUE);
        d.gl.Clear(GL_DEPTH_BUFFER_BIT);
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        d.DrawSky(Matrix4x4::Identity(), Matrix4x4::Perspective(60.0f, aspect, 0.3f, 1000.0f), plan.lighting);
        ++calls;
    }
    for (const CameraPass& pass : plan.cameras) calls += d.DrawPass(pass, plan.lighting);
    calls += d.DrawUi(plan.ui, width, height);
    d.gl.BindVertexArray(0);
    d.Sweep();
    return calls;
}

// Copies the picture as tight RGBA rows, top row first. Call it after Draw and before Present,
// since a buffer swap may leave the back buffer undefined.
bool GlRenderBackend::ReadPixels(PixelImage& out) {
    if (!impl_->ok) return false;
    Impl& d = *impl_;
    const int w = d.context.DrawableWidth(), h = d.context.DrawableHeight();
    if (w <= 0 || h <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    d.gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL's rows run bottom-up; image rows run top-down.
    out.width = w;
    out.height = h;
    out.rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, image row 0 comes from GL row 2 and image row 2 from GL row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(h - 1 - y) * row], row);
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the screen is opaque
    // GL keeps an error until it is read, so one left by an earlier draw also makes this false.
    return d.gl.GetError() == GL_NO_ERROR;
}

void GlRenderBackend::Present() {
    if (impl_->ok) impl_->context.Present();
}

}  // namespace engine
