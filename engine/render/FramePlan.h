#pragma once
// One frame as the renderer will draw it, built on the CPU from the render registry and the
// canvases, free of any graphics API: per camera its clear, the sky, instanced mesh batches
// and triangle batches (blob shadows, particles, lines) in draw order; then the canvas UI as
// quads grouped into draw calls. A backend issues exactly one draw call per sky, per batch and
// per UI call, so DrawCalls() is what the graphics driver gets; the null backend only counts.
// Pointers in a plan are valid while the frame is drawn (nothing is destroyed in between).

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

namespace engine {

class Mesh;
class Material;
class Texture;

enum class BlendMode { Opaque, Alpha, Additive };

/// How a material draws, read from its shader name and named properties.
struct SurfaceParams {
    enum class Kind {
        Lit,            ///< sun and ambient light, fog
        Unlit,          ///< its colour as it is, fog
        HighlightSlice  ///< lit, with a glowing band where the cut plane crosses the surface
    };
    Kind kind = Kind::Lit;
    Color color = Color::White;
    const Texture* texture = nullptr;  ///< nullptr: plain white
    Vector4 textureScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};  ///< "MainTexScale": uv × (x, y) + (z, w)
    bool transparent = false;          ///< colour alpha below 1: blended, drawn after opaque
    bool doubleSided = false;          ///< property "Cull" = 0 draws back faces too
    bool hasCutPlane = false;          ///< HighlightSlice with a finite plane
    Vector3 cutPlaneNormal;            ///< unit
    Vector3 cutPlaneOrigin;
    Color highlightColor{1.0f, 0.55f, 0.10f, 1.0f};
    float highlightWidth = 0.04f;      ///< metres on each side of the plane
};

/// Every instance of one submesh drawn with one material in one draw call.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    int indexStart = 0;
    int indexCount = 0;
    int64_t materialId = 0;  ///< identity of the material (0: the default one)
    SurfaceParams surface;
    std::vector<Matrix4x4> instances;  ///< object to world
};

struct DynamicVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

/// Triangles built on the CPU for this frame (a triangle list).
struct GeometryBatch {
    std::vector<DynamicVertex> vertices;
    const Texture* texture = nullptr;  ///< nullptr: plain white
    BlendMode blend = BlendMode::Alpha;
    bool fog = true;
};

struct DrawCommand {
    enum class Kind { Mesh, Geometry };
    Kind kind = Kind::Mesh;
    size_t index = 0;  ///< into the pass's meshBatches or geometry
};

struct CameraPass {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    Rect viewport;  ///< pixels, lower-left origin
    Camera::ClearMode clear = Camera::ClearMode::Sky;
    Color background;
    std::vector<MeshBatch> meshBatches;
    std::vector<GeometryBatch> geometry;
    std::vector<DrawCommand> commands;  ///< draw order: opaque, shadows, then blended far to near
    int renderersVisible = 0;
    int renderersCulled = 0;
};

struct FrameLighting {
    bool hasSun = false;
    Vector3 sunDirection{0.0f, -1.0f, 0.0f};  ///< the way the light travels, unit
    Color sunColor = Color::Black;            ///< colour × intensity
    Color ambient;
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    Color skyTop, skyHorizon, skyGround;
};

struct UiVertex {
    Vector2 position;  ///< screen pixels, lower-left origin
    Vector2 uv;
    Color color;
};

struct UiDrawCall {
    const Texture* texture = nullptr;  ///< nullptr: plain white
    int firstVertex = 0;
    int vertexCount = 0;  ///< a triangle list
    bool clip = false;
    Rect clipRect;  ///< screen pixels, when clipping
};

struct UiPass {
    std::vector<UiVertex> vertices;
    std::vector<UiDrawCall> calls;
    int quads = 0;
};

struct FramePlan {
    int width = 0;
    int height = 0;
    FrameLighting lighting;
    std::vector<CameraPass> cameras;  ///< in draw order; none: the sky fills the screen
    UiPass ui;

    /// Draw calls a backend issues for this plan.
    int DrawCalls() const;
    /// Instances drawn by every mesh batch.
    int MeshInstances() const;
    void Clear();
};

}  // namespace engine
