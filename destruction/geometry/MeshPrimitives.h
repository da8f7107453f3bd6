#pragma once
// Closed, consistently wound meshes for tests, benchmarks and the slicing tool: every triangle
// (A, B, C) has (B - A) x (C - A) pointing out of the solid. Positions may repeat along seams
// (one vertex per normal and texture coordinate); the surfaces are closed once equal
// positions are merged.

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/MeshData.h"

struct MeshPrimitives {
    /// Axis-aligned box centred on the origin: 24 vertices, 12 triangles.
    static std::unique_ptr<engine::MeshData> Box(engine::Vector3 size);
    /// Sphere of `segments` meridians and `rings` bands: 2 * segments * (rings - 1) triangles.
    static std::unique_ptr<engine::MeshData> UvSphere(float radius, int segments, int rings);
    /// The UV sphere whose triangle count comes closest to `triangles` with segments = 2 * rings.
    static std::unique_ptr<engine::MeshData> UvSphereWithTriangles(float radius, int triangles);
    /// Torus around the y axis: ring radius `ringRadius`, tube radius `tubeRadius`.
    static std::unique_ptr<engine::MeshData> Torus(float ringRadius, float tubeRadius, int segments, int sides);
    /// Prism over a simple polygon in the xz plane (counter-clockwise seen from +y), from y = 0
    /// to y = height. The end caps are fans from `fanCorner`, which must see every other corner.
    static std::unique_ptr<engine::MeshData> Prism(const std::vector<engine::Vector2>& outline, float height,
                                               int fanCorner = 0);
};
