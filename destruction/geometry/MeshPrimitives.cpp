/*
 * Builds indexed triangle meshes of simple solids from formulas. Each shape function creates its
 * own local builder, appends vertices and keeps or recomputes their indices, appends index triples
 * in outward winding order, then calls Build once to turn the two arrays into an engine mesh with
 * a single submesh. Vertices are duplicated where a normal or texture coordinate has to differ at
 * one position, as on box edges, prism rims and the sphere seam, while the torus shares its
 * vertices and wraps indices instead.
 */
#include "destruction/geometry/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"

using engine::Vector2;
using engine::Vector3;

namespace {

struct MeshBuilder {
    std::vector<engine::VertexPNU> vertices;
    std::vector<uint32_t> indices;

    // Appends without looking for an equal vertex, so indices run 0, 1, 2 in call order; the
    // sphere and torus loops compute their indices from that order.
    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    std::unique_ptr<engine::MeshData> Build(const char* /*name*/) {
        auto mesh = std::make_unique<engine::MeshData>();
        mesh->SetInterleavedVertices(vertices);
        // Taken before the move below, after which the size of `indices` can't be relied on; a
        // builder therefore serves one Build.
        const int count = static_cast<int>(indices.size());
        mesh->SetIndexBuffer(std::move(indices));
        mesh->SetSubMeshCount(1);
        mesh->SetSubMesh(0, engine::SubMeshDescriptor{0, count});
        mesh->RecalculateBounds();
        return mesh;
    }
};

}  // namespace

std::unique_ptr<engine::MeshData> MeshPrimitives::Box(Vector3 size) {
    const Vector3 h = size * 0.5f;
    MeshBuilder b;
    // Per face: outward normal n and two in-face axes u, v with u x v = n.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0], u = f[1], v = f[2];
        const Vector3 c = Vector3::Scale(n, h);
        const Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
        // Corners go round the face as -u-v, +u-v, +u+v, -u+v, so both triangles have normal u x v
        // = n. For size (2, 4, 6) the first face starts at (1, -2, -3), then (1, 2, -3).
        const uint32_t i0 = b.Add(c - du - dv, n, {0, 0});
        const uint32_t i1 = b.Add(c + du - dv, n, {1, 0});
        const uint32_t i2 = b.Add(c + du + dv, n, {1, 1});
        const uint32_t i3 = b.Add(c - du + dv, n, {0, 1});
        b.Triangle(i0, i1, i2);
        b.Triangle(i0, i2, i3);
    }
    return b.Build("Box");
}

std::unique_ptr<engine::MeshData> MeshPrimitives::UvSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshBuilder b;
    // One extra column repeats the first meridian with u = 1, so the texture does not run
    // backwards across the last segment.
    const int columns = segments + 1;
    for (int r = 0; r <= rings; ++r) {
        const float theta = engine::Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            // The modulo gives the extra column an angle of exactly 0; the sine of a rounded full
            // turn would not be exactly 0.
            const float phi =
                2.0f * engine::Mathf::PI * static_cast<float>(s % segments) / static_cast<float>(segments);
            // Poles and the seam reuse exact positions so that merging closes the surface.
            const float sinTheta = (r == 0 || r == rings) ? 0.0f : std::sin(theta);
            const float cosTheta = r == 0 ? 1.0f : (r == rings ? -1.0f : std::cos(theta));
            const Vector3 n(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
            b.Add(n * radius, n,
                  {static_cast<float>(s) / static_cast<float>(segments), 1.0f - static_cast<float>(r) / rings});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = static_cast<uint32_t>(r * columns + s), bb = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(columns), d = c + 1;
            // In the first band a and bb are both the pole, in the last band c and d are, so the
            // triangle that would have no area is left out.
            if (r != 0) b.Triangle(a, bb, c);
            if (r != rings - 1) b.Triangle(bb, d, c);
        }
    }
    return b.Build("UvSphere");
}

std::unique_ptr<engine::MeshData> MeshPrimitives::UvSphereWithTriangles(float radius, int triangles) {
    // 2 * segments * (rings - 1) with segments = 2 * rings gives 4 r (r - 1).
    int rings = 2;
    while (4 * (rings + 1) * rings <= triangles) ++rings;
    // Largest ring count, from 2 up, whose sphere stays within `triangles`: 100 admits 24, 48 and
    // 80 but not 120, giving 5 rings, 10 segments and 80 triangles.
    return UvSphere(radius, 2 * rings, rings);
}

std::unique_ptr<engine::MeshData> MeshPrimitives::Torus(float ringRadius, float tubeRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    MeshBuilder b;
    for (int s = 0; s < segments; ++s) {
        const float phi = 2.0f * engine::Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 radial(std::cos(phi), 0.0f, std::sin(phi));
        for (int k = 0; k < sides; ++k) {
            const float theta = 2.0f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
            // Unit length, because `radial` is a horizontal unit vector perpendicular to the y
            // axis.
            const Vector3 n = radial * std::cos(theta) + Vector3(0.0f, std::sin(theta), 0.0f);
            b.Add(radial * ringRadius + n * tubeRadius, n,
                  {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(k) / sides});
        }
    }
    // Wraps both ways, so the last segment and side join the first vertices: with 8 segments,
    // at(8, k) equals at(0, k). The stride must match the order of the Add loops above.
    auto at = [&](int s, int k) { return static_cast<uint32_t>((s % segments) * sides + (k % sides)); };
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < sides; ++k) {
            b.Triangle(at(s, k), at(s, k + 1), at(s + 1, k));
            b.Triangle(at(s, k + 1), at(s + 1, k + 1), at(s + 1, k));
        }
    }
    return b.Build("Torus");
}

std::unique_ptr<engine::MeshData> MeshPrimitives::Prism(const std::vector<Vector2>& outline, float height, int fanCorner) {
    MeshBuilder b;
    const int n = static_cast<int>(outline.size());
    // Fewer than three corners give a mesh without vertices or triangles; this must precede the
    // clamp, whose upper bound would be below 0 for an empty outline.
    if (n < 3) return b.Build("Prism");
    fanCorner = std::clamp(fanCorner, 0, n - 1);
    auto point = [&](int i, float y) {
        return Vector3(outline[static_cast<size_t>(i % n)].x, y, outline[static_cast<size_t>(i % n)].y);
    };
    // End caps. Counter-clockwise seen from +y in (x, z) is clockwise in the left-handed view,
    // so the top cap runs the outline backwards to face +y.
    std::vector<uint32_t> top, bottom;
    for (int i = 0; i < n; ++i) {
        const Vector2 uv = outline[static_cast<size_t>(i)];
        top.push_back(b.Add(point(i, height), Vector3::Up, uv));
        bottom.push_back(b.Add(point(i, 0.0f), Vector3::Down, uv));
    }
    // A fan of n - 2 triangles that skips the edges at its own corner. With n = 5 and fanCorner =
    // 3 the pairs (i, j) are (4, 0), (0, 1), (1, 2).
    for (int k = 1; k + 1 < n; ++k) {
        const size_t a = static_cast<size_t>(fanCorner), i = static_cast<size_t>((fanCorner + k) % n),
                     j = static_cast<size_t>((fanCorner + k + 1) % n);
        b.Triangle(top[a], top[j], top[i]);
        b.Triangle(bottom[a], bottom[i], bottom[j]);
    }
    // Side walls, one quad per outline edge.
    for (int i = 0; i < n; ++i) {
        const Vector3 p0 = point(i, 0.0f), p1 = point(i + 1, 0.0f);
        const Vector3 d = p1 - p0;
        // The edge turned towards the outside of a counter-clockwise outline: d = (1, 0, 0) gives
        // (0, 0, -1). A clockwise outline would turn walls and caps inward.
        const Vector3 outward = Vector3(d.z, 0.0f, -d.x).Normalized();
        const uint32_t a = b.Add(p0, outward, {0, 0}), c = b.Add(p1, outward, {1, 0});
        const uint32_t e = b.Add(point(i + 1, height), outward, {1, 1}), f = b.Add(point(i, height), outward, {0, 1});
        b.Triangle(a, e, c);
        b.Triangle(a, f, e);
    }
    return b.Build("Prism");
}
