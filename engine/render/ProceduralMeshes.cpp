/*
 * Builds coloured, textured meshes from simple shapes. Each shape method works out corners and
 * normals and passes them to AddVertex, which applies the current transform and appends to
 * parallel arrays, and to AddTriangle, which settles the winding and appends indices to the last
 * submesh. The shape methods return the builder, so calls chain and several shapes can share one
 * mesh. Build then joins the submesh index lists into one buffer. The free functions at the end
 * each run one shape through a temporary builder.
 */
#include "engine/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::procedural {

namespace {

/// The local basis of a cylinder around `axis`: `along` the axis, `u` and `v` across it,
/// ordered so that (u, v, along) is as (x, z, y) for the Y axis.
void AxisBasis(Axis axis, Vector3& along, Vector3& u, Vector3& v) {
    // In each case cross(u, v) is -along, so the rim of a cylinder turns the same way relative to
    // its axis whichever axis is chosen.
    switch (axis) {
        case Axis::X:
            along = Vector3::Right, u = Vector3::Forward, v = Vector3::Up;
            break;
        case Axis::Z:
            along = Vector3::Forward, u = Vector3::Up, v = Vector3::Right;
            break;
        case Axis::Y:
        default:
            along = Vector3::Up, u = Vector3::Right, v = Vector3::Forward;
            break;
    }
}

}  // namespace

// Replaces the transform rather than combining with it, and affects only vertices added
// afterwards; earlier ones are already stored transformed.
MeshBuilder& MeshBuilder::SetTransform(const Matrix4x4& m) {
    transform_ = m;
    return *this;
}

uint32_t MeshBuilder::AddVertex(Vector3 p, Vector3 n, Vector2 uv, Color c) {
    positions_.push_back(transform_.MultiplyPoint3x4(p));
    // Only the direction part of the matrix applies to a normal, and normalising removes its
    // scale, so a uniform scale of 2 still leaves unit normals.
    normals_.push_back(transform_.MultiplyVector(n).Normalized());
    uv_.push_back(uv);
    colors_.push_back(c);
    // The index counts across the whole builder, not within a submesh, so it can go into the index
    // list unchanged. The four arrays must grow together for it to fit them all.
    return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    // Clockwise seen from outside: the face normal cross(b - a, c - a) points outwards. The
    // caller names the outward side, so a corner order either way round comes out right.
    const Vector3 face = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    auto& list = subMeshes_.back();
    // The positions are already transformed, so the outward direction must be too. For (0,0,0),
    // (1,0,0), (0,0,1) with outward up, the cross product is (0,-1,0), the dot product is
    // negative, and the triangle is stored as a, c, b. Testing the result this way also keeps the
    // winding right under a mirroring transform.
    if (Vector3::Dot(face, transform_.MultiplyVector(outward)) >= 0.0f)
        list.insert(list.end(), {a, b, c});
    else
        list.insert(list.end(), {a, c, b});
}

// The corners must follow each other around the quad, because it is split along the diagonal from
// a to c. Each quad gets four vertices of its own, so neighbouring faces keep separate normals and
// the edge between them stays sharp.
void MeshBuilder::AddQuadUv(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color color, Vector2 uvMax) {
    uint32_t ia = AddVertex(a, normal, {0.0f, 0.0f}, color);
    uint32_t ib = AddVertex(b, normal, {uvMax.x, 0.0f}, color);
    uint32_t ic = AddVertex(c, normal, {uvMax.x, uvMax.y}, color);
    uint32_t id = AddVertex(d, normal, {0.0f, uvMax.y}, color);
    AddTriangle(ia, ib, ic, normal);
    AddTriangle(ia, ic, id, normal);
}

MeshBuilder& MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal, Color color,
                               Vector2 uvMax) {
    AddQuadUv(a, b, c, d, normal.Normalized(), color, uvMax);
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vector3 size, Color color, Vector3 center) {
    const Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vector3 n;
            n[axis] = sign;
            // The two axes across the face, wrapping past Z: for axis 1 they are 2 and 0. With
            // size (2, 4, 6) and sign 1, that face is centred 2 above the middle, du is (0, 0, 3)
            // and dv is (1, 0, 0).
            const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
            Vector3 du, dv;
            du[ua] = h[ua];
            dv[va] = h[va];
            const Vector3 mid = center + n * h[axis];
            AddQuadUv(mid - du - dv, mid + du - dv, mid + du + dv, mid - du + dv, n, color, {1.0f, 1.0f});
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float length, int sides, Color side, Color caps, Axis axis,
                                   Vector3 center) {
    // Fewer than three sides would enclose no volume.
    sides = std::max(3, sides);
    Vector3 along, u, v;
    AxisBasis(axis, along, u, v);
    const Vector3 top = center + along * (length * 0.5f);
    const Vector3 bottom = center - along * (length * 0.5f);
    // The unit direction from the axis to rim point i; with 4 sides, point 1 is at 90 degrees and
    // equals v.
    auto rim = [&](int i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        return u * std::cos(a) + v * std::sin(a);
    };
    for (int i = 0; i < sides; ++i) {
        const Vector3 r0 = rim(i), r1 = rim(i + 1);
        const float s0 = static_cast<float>(i) / static_cast<float>(sides);
        // Reaches 1 on the last side, whose far edge lies on the first side's start. Keeping
        // separate vertices there lets the texture end at 1 instead of running back to 0.
        const float s1 = static_cast<float>(i + 1) / static_cast<float>(sides);
        // Smooth sides (each vertex faces out from the axis), flat caps.
        uint32_t a = AddVertex(bottom + r0 * radius, r0, {s0, 0.0f}, side);
        uint32_t b = AddVertex(bottom + r1 * radius, r1, {s1, 0.0f}, side);
        uint32_t c = AddVertex(top + r1 * radius, r1, {s1, 1.0f}, side);
        uint32_t d = AddVertex(top + r0 * radius, r0, {s0, 1.0f}, side);
        // The middle direction of the side. With three or more sides r0 and r1 are at most 120
        // degrees apart, so their sum is never zero.
        const Vector3 out = (r0 + r1).Normalized();
        AddTriangle(a, b, c, out);
        AddTriangle(a, c, d, out);
        // Each side adds one slice to both caps, with its own vertices because the cap normal
        // differs from the side's. That makes 10 vertices and 4 triangles a side, or 120 and 48
        // for 12 sides.
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 n = along * sign;
            const Vector3 hub = sign > 0.0f ? top : bottom;
            // Fits the unit circle into the texture square: the rim point along u maps to (1,
            // 0.5), and the hub sits at (0.5, 0.5).
            const Vector2 uv0{0.5f + 0.5f * Vector3::Dot(r0, u), 0.5f + 0.5f * Vector3::Dot(r0, v)};
            const Vector2 uv1{0.5f + 0.5f * Vector3::Dot(r1, u), 0.5f + 0.5f * Vector3::Dot(r1, v)};
            uint32_t h0 = AddVertex(hub, n, {0.5f, 0.5f}, caps);
            uint32_t h1 = AddVertex(hub + r0 * radius, n, uv0, caps);
            uint32_t h2 = AddVertex(hub + r1 * radius, n, uv1, caps);
            AddTriangle(h0, h1, h2, n);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::Wedge(Vector3 size, Color color, Vector3 center) {
    const Vector3 h = size * 0.5f;
    const float y0 = center.y - h.y, y1 = center.y + h.y;
    const float x0 = center.x - h.x, x1 = center.x + h.x;
    const float z0 = center.z - h.z, z1 = center.z + h.z;
    // Bottom, the tall end at +Z, the slope, and the two triangular sides.
    AddQuadUv({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, Vector3::Down, color, {1, 1});
    AddQuadUv({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, Vector3::Forward, color, {1, 1});
    // The cross product works out as (0, size.z, -size.y), perpendicular to the slope. For size
    // (1, 3, 4) the normal is (0, 0.8, -0.6), facing up and back towards the low end.
    const Vector3 slope = Vector3::Cross(Vector3{0.0f, size.y, size.z}, Vector3::Right).Normalized();
    const Vector3 up = slope.y >= 0.0f ? slope : -slope;
    AddQuadUv({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z1}, {x0, y1, z1}, up, color, {1, 1});
    for (float x : {x0, x1}) {
        const Vector3 n = x == x0 ? Vector3::Left : Vector3::Right;
        uint32_t a = AddVertex({x, y0, z0}, n, {0, 0}, color);
        uint32_t b = AddVertex({x, y0, z1}, n, {1, 0}, color);
        uint32_t c = AddVertex({x, y1, z1}, n, {1, 1}, color);
        AddTriangle(a, b, c, n);
    }
    return *this;
}

// The y of `top` is the upper face's depth along Z, not a height. topShiftZ moves only the top
// ring, so the box leans while its base stays centred.
MeshBuilder& MeshBuilder::TaperedBox(Vector3 bottom, Vector2 top, float topShiftZ, Color color, Vector3 center) {
    const Vector3 h = bottom * 0.5f;
    const float y0 = center.y - h.y, y1 = center.y + h.y;
    const float tx = top.x * 0.5f, tz = top.y * 0.5f, tc = center.z + topShiftZ;
    // Corners: bottom ring then top ring, each -x-z, +x-z, +x+z, -x+z.
    const Vector3 c[8] = {{center.x - h.x, y0, center.z - h.z}, {center.x + h.x, y0, center.z - h.z},
                          {center.x + h.x, y0, center.z + h.z}, {center.x - h.x, y0, center.z + h.z},
                          {center.x - tx, y1, tc - tz},         {center.x + tx, y1, tc - tz},
                          {center.x + tx, y1, tc + tz},         {center.x - tx, y1, tc + tz}};
    auto face = [&](int a, int b, int cc, int d, Vector3 outwardHint) {
        // The slanted sides need their normal computed from the corners; the hint only decides its
        // sign. For the back face, +x crossed with an upward edge points towards +Z, so the hint
        // flips it. Three corners are enough because the bottom and top edges of each side are
        // parallel, which keeps the four corners in one plane.
        Vector3 n = Vector3::Cross(c[b] - c[a], c[d] - c[a]).Normalized();
        if (Vector3::Dot(n, outwardHint) < 0.0f) n = n * -1.0f;
        AddQuadUv(c[a], c[b], c[cc], c[d], n, color, {1.0f, 1.0f});
    };
    face(0, 1, 2, 3, Vector3::Down);
    face(4, 5, 6, 7, Vector3::Up);
    face(0, 1, 5, 4, Vector3::Back);
    face(3, 2, 6, 7, Vector3::Forward);
    face(0, 3, 7, 4, Vector3::Left);
    face(1, 2, 6, 5, Vector3::Right);
    return *this;
}

MeshBuilder& MeshBuilder::Plane(Vector2 size, Color color, Vector2 uvRepeat, Vector3 center) {
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    // The texture coordinates run from 0 to uvRepeat, so a repeat of (4, 4) spans four texture
    // widths each way.
    AddQuadUv(center + Vector3{-hx, 0, -hz}, center + Vector3{hx, 0, -hz}, center + Vector3{hx, 0, hz},
              center + Vector3{-hx, 0, hz}, Vector3::Up, color, uvRepeat);
    return *this;
}

MeshBuilder& MeshBuilder::Sphere(float radius, int segments, int rings, Color color, Vector3 center) {
    // The least that still encloses a volume: three segments around and two rings, which meet at
    // the equator.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    auto point = [&](int s, int r) {
        // Theta runs from the pole at +Y (r = 0) to the one at -Y (r = rings), while phi goes
        // around the Y axis.
        const float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        return Vector3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    // Every patch adds four vertices of its own, yet shading stays smooth because their normals
    // point straight out from the centre. With 16 segments and 8 rings that is 512 vertices and,
    // after the skipped pole triangles, 224 triangles.
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vector3 p00 = point(s, r), p10 = point(s + 1, r), p11 = point(s + 1, r + 1), p01 = point(s, r + 1);
            auto uv = [&](int ss, int rr) {
                return Vector2{static_cast<float>(ss) / static_cast<float>(segments),
                               1.0f - static_cast<float>(rr) / static_cast<float>(rings)};
            };
            uint32_t a = AddVertex(center + p00 * radius, p00, uv(s, r), color);
            uint32_t b = AddVertex(center + p10 * radius, p10, uv(s + 1, r), color);
            uint32_t c = AddVertex(center + p11 * radius, p11, uv(s + 1, r + 1), color);
            uint32_t d = AddVertex(center + p01 * radius, p01, uv(s, r + 1), color);
            const Vector3 out = (p00 + p10 + p11 + p01).Normalized();
            if (r > 0) AddTriangle(a, b, c, out);          // the top ring's first triangle is degenerate
            if (r < rings - 1) AddTriangle(a, c, d, out);  // and the bottom ring's second
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::NextSubMesh() {
    // Later triangles go here, while vertices stay in the shared arrays. Calling this twice in a
    // row leaves an empty submesh that still takes up an index.
    subMeshes_.emplace_back();
    return *this;
}

// Copies out of the builder and leaves it unchanged, so more shapes can be added and Build called
// again.
MeshData MeshBuilder::Build() const {
    MeshData m;
    m.SetVertices(positions_);
    m.SetNormals(normals_);
    m.SetUV(uv_);
    m.SetColors(colors_);
    std::vector<uint32_t> all;
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    m.SetIndexBuffer(std::move(all));
    m.SetSubMeshCount(static_cast<int>(subMeshes_.size()));
    int start = 0;
    for (size_t i = 0; i < subMeshes_.size(); ++i) {
        const int count = static_cast<int>(subMeshes_[i].size());
        // The ranges must follow the order in which the lists were joined: lists of 36 and 12
        // indices become {0, 36} and {36, 12}.
        m.SetSubMesh(static_cast<int>(i), SubMeshDescriptor{start, count});
        start += count;
    }
    m.RecalculateBounds();
    return m;
}

MeshData Box(Vector3 size, Color color) { return MeshBuilder().Box(size, color).Build(); }

MeshData Cylinder(float radius, float height, int sides, Color color) {
    return MeshBuilder().Cylinder(radius, height, sides, color, color).Build();
}

MeshData Wheel(float radius, float width, int sides, Color tyre, Color hub) {
    // The axis is X, so the wheel rolls along Z; the tread takes the tyre colour and both flat
    // faces take the hub colour.
    return MeshBuilder().Cylinder(radius, width, sides, tyre, hub, Axis::X).Build();
}

MeshData Wedge(Vector3 size, Color color) { return MeshBuilder().Wedge(size, color).Build(); }

MeshData Plane(Vector2 size, Vector2 uvRepeat, Color color) {
    return MeshBuilder().Plane(size, color, uvRepeat).Build();
}

MeshData Sphere(float radius, int segments, int rings, Color color) {
    return MeshBuilder().Sphere(radius, segments, rings, color).Build();
}

}  // namespace engine::procedural
