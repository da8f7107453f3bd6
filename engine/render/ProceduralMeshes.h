#pragma once
// Low-poly meshes built in code for content that has no art files: boxes, cylinders and
// wheels, wedges (ramps), planes and spheres with flat colours carried as vertex colours, so
// one white material (or none: the renderer's default) draws a whole multi-coloured prop.
// A car is a body box, a cabin box or wedge and four wheel objects (wheels turn and spin, so
// they are objects of their own); a zombie is a few boxes and a sphere; a track is planes
// with a road texture (see ProceduralTextures.h).
//
// Faces are wound clockwise seen from outside (the engine's left-handed convention), normals
// point outwards. Sizes are full sizes in metres, centred on the local origin unless a centre
// is given.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/MeshData.h"

namespace engine::procedural {

enum class Axis { X, Y, Z };

/// Collects parts into one mesh. Parts go to the current submesh; NextSubMesh starts another,
/// which a renderer draws with its next material.
class MeshBuilder {
public:
    /// Parts added from now on are placed by `m` (the identity at first).
    MeshBuilder& SetTransform(const Matrix4x4& m);
    MeshBuilder& Box(Vector3 size, Color color, Vector3 center = {});
    /// A cylinder of `sides` flat faces around `axis`, with capped ends.
    MeshBuilder& Cylinder(float radius, float length, int sides, Color side, Color caps, Axis axis = Axis::Y,
                          Vector3 center = {});
    /// A ramp over a `size.x` by `size.z` base that rises from 0 at its -Z end to `size.y` at
    /// its +Z end.
    MeshBuilder& Wedge(Vector3 size, Color color, Vector3 center = {});
    /// A flat rectangle facing +Y; texture coordinates run 0..`uvRepeat` across it.
    MeshBuilder& Plane(Vector2 size, Color color, Vector2 uvRepeat = {1.0f, 1.0f}, Vector3 center = {});
    MeshBuilder& Sphere(float radius, int segments, int rings, Color color, Vector3 center = {});
    /// A box whose top face is smaller than its bottom: `bottom` is the full size (the base
    /// `bottom.x` by `bottom.z`, `bottom.y` high), the top face is `top.x` by `top.y` and
    /// moved `topShiftZ` along +Z. A car's cabin with sloped windscreen and rear window, a
    /// bonnet, a roof with rounded-off edges.
    MeshBuilder& TaperedBox(Vector3 bottom, Vector2 top, float topShiftZ, Color color, Vector3 center = {});
    /// One flat four-sided face, corners in order around it, facing `normal`; texture
    /// coordinates run from (0, 0) at `a` to `uvMax` at `c`.
    MeshBuilder& Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color color,
                      Vector2 uvMax = {1.0f, 1.0f});
    MeshBuilder& NextSubMesh();

    /// The mesh, with bounds.
    MeshData Build() const;
    int VertexCount() const { return static_cast<int>(positions_.size()); }

private:
    uint32_t AddVertex(Vector3 p, Vector3 n, Vector2 uv, Color c);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward);
    void AddQuadUv(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color color, Vector2 uvMax);

    Matrix4x4 transform_;
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_{1};
};

MeshData Box(Vector3 size, Color color = Color::White);
MeshData Cylinder(float radius, float height, int sides = 16, Color color = Color::White);
/// A wheel on an axle along X: dark tyre, lighter hub caps.
MeshData Wheel(float radius, float width, int sides = 18, Color tyre = {0.12f, 0.12f, 0.13f, 1.0f},
               Color hub = {0.72f, 0.73f, 0.75f, 1.0f});
MeshData Wedge(Vector3 size, Color color = Color::White);
MeshData Plane(Vector2 size, Vector2 uvRepeat = {1.0f, 1.0f}, Color color = Color::White);
MeshData Sphere(float radius, int segments = 12, int rings = 8, Color color = Color::White);

}  // namespace engine::procedural
