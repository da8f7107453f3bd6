/*
 * Turns a collider description and a world scale into a Bullet shape, the offset of its origin
 * and, for solids, its volume. Boxes, spheres and capsules are constructed in the caller's
 * storage; meshes go through BuildMesh, which either hands scaled points to BuildHull or builds a
 * triangle BVH on the heap. Hulls are recentred on their centroid, so BuildShape adds the
 * collider's own centre to whatever offset the builder left. A result with a null shape means
 * there was nothing to build.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/detail/HullPoints.h"
#include "engine/render/Mesh.h"

namespace engine::detail {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMinExtent = 1e-4f;  // keeps degenerate sizes from making empty shapes
constexpr float kDefaultMargin = 0.04f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// NaN, infinite, zero and negative values all become kMinExtent, so callers take absolute values
// first or a mirrored size would collapse.
float Clean(float v) { return std::isfinite(v) && v > kMinExtent ? v : kMinExtent; }

// Zero volume doubles as the signal that the points span no solid.
struct HullMassProps {
    btVector3 centroid{0, 0, 0};
    btScalar volume = 0;
};

// Volume and centroid of a convex hull from its faces (fans of tetrahedra from one vertex).
HullMassProps MassPropsOf(const btConvexHullComputer& hull) {
    HullMassProps out;
    if (hull.vertices.size() < 4) return out;
    // Taking a hull corner as the common apex gives every tetrahedron the same sign, and faces
    // that touch it add nothing.
    const btVector3 ref = hull.vertices[0];
    btVector3 weighted(0, 0, 0);
    btScalar volume = 0;
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btVector3 a = hull.vertices[first->getSourceVertex()];
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        btVector3 b = hull.vertices[e->getSourceVertex()];
        // Each face is split into a fan from its first corner: a quad 0, 1, 2, 3 gives triangles
        // (0, 1, 2) and (0, 2, 3).
        for (e = e->getNextEdgeOfFace(); e != first; e = e->getNextEdgeOfFace()) {
            const btVector3 c = hull.vertices[e->getSourceVertex()];
            const btScalar v = (a - ref).dot((b - ref).cross(c - ref)) / btScalar(6);
            volume += v;
            // A tetrahedron's centroid is the mean of its four corners, weighted here by its
            // signed volume.
            weighted += (ref + a + b + c) * (v / btScalar(4));
            b = c;
        }
    }
    if (std::fabs(volume) <= btScalar(1e-12)) return out;
    out.volume = std::fabs(volume);
    // Divides by the signed sum, not its absolute value, so the sign cancels and the centroid
    // holds for either winding.
    out.centroid = weighted / volume;
    return out;
}

// Needs at least one point, since the bounds start from the first; BuildMesh returns early when it
// has none.
BuiltShape BuildHull(const std::vector<btVector3>& meshPoints) {
    BuiltShape out;
    HullPoints chosen;
    chosen.Choose(meshPoints);  // the one hull of the mesh's points
    const std::vector<btVector3>& points = chosen.points;
    btVector3 lo = points[0], hi = points[0];
    for (const auto& p : points) {
        lo.setMin(p);
        hi.setMax(p);
    }
    const btVector3 extent = hi - lo;
    const btConvexHullComputer& full = chosen.hull;
    HullMassProps props = MassPropsOf(full);
    if (props.volume <= 0) {
        // Flat, a line or a point: keep the points as they are, with a small margin so the
        // shape still has some thickness.
        auto hull = std::make_unique<btConvexHullShape>();
        const btVector3 centre = (lo + hi) * btScalar(0.5);
        // Passing false puts off the bounds update, which is then done once after the last point.
        for (const auto& p : points) hull->addPoint(p - centre, false);
        hull->recalcLocalAabb();
        hull->setMargin(btScalar(0.005));
        out.offset = centre;
        // A flat extent multiplies out to 0, so a floor keeps the volume positive for sharing
        // mass.
        out.volume = std::max(extent.x() * extent.y() * extent.z(), btScalar(1e-6));
        out.shape = ShapePtr(hull.release());
        return out;
    }
    // Bullet inflates a hull by its margin; shrink it by the same amount so the surface stays
    // where the mesh is. The shrunk copy is made from the hull's own corners, a few dozen at
    // most, not from the mesh again.
    const btScalar margin = std::min(btScalar(kDefaultMargin), btScalar(0.2) * extent[extent.minAxis()]);
    btConvexHullComputer shrunk;
    const btScalar applied =
        shrunk.compute(full.vertices[0].m_floats, sizeof(btVector3), full.vertices.size(), margin, 0.25f);
    // A negative result means the shrink left no hull, and fewer than four corners enclose no
    // volume; either way the unshrunk hull is used.
    const btConvexHullComputer& used = applied >= 0 && shrunk.vertices.size() >= 4 ? shrunk : full;
    auto hull = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < used.vertices.size(); ++i) hull->addPoint(used.vertices[i] - props.centroid, false);
    hull->recalcLocalAabb();
    // Bullet may shrink by less than asked, so the margin is the amount really applied. The
    // unshrunk hull gets only a token margin, as its surface already lies on the mesh.
    hull->setMargin(&used == &shrunk ? applied : btScalar(0.001));
    out.offset = props.centroid;
    out.volume = static_cast<float>(props.volume);
    out.shape = ShapePtr(hull.release());
    return out;
}

BuiltShape BuildMesh(const ShapeDesc& d, Vector3 scale, bool needConvex, std::string_view context) {
    BuiltShape out;
    const Mesh* mesh = d.mesh;
    if (!mesh || mesh->VertexCount() == 0) return out;
    std::vector<btVector3> points;
    points.reserve(static_cast<size_t>(mesh->VertexCount()));
    for (const Vector3& v : mesh->Vertices()) {
        Vector3 s = Vector3::Scale(v, scale);
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) continue;
        points.emplace_back(s.x, s.y, s.z);
    }
    if (points.empty()) return out;
    bool convex = d.convex || needConvex;
    if (!d.convex && needConvex)
        Log::Warning("A mesh collider that is not convex cannot be a part of a body or a trigger; its convex hull is used",
                     context);
    if (convex) return BuildHull(points);

    const auto& indices = mesh->IndexBuffer();
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto count = points.size();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        triangles->addTriangle(points[a], points[b], points[c], false);
    }
    if (triangles->getNumTriangles() == 0) return out;
    // The shape refers to the triangle data without owning it, so the data travels in the result
    // and must live as long as the shape.
    out.shape = ShapePtr(new btBvhTriangleMeshShape(triangles.get(), true));
    out.triangles = std::move(triangles);
    return out;
}

template <class S, class... A>
ShapePtr MakeInPlace(ShapeStorage& storage, A&&... args) {
    static_assert(sizeof(S) <= sizeof(ShapeStorage::bytes) && alignof(S) <= alignof(ShapeStorage));
    // The deleter flag is essential: deleting memory that lies inside the caller's record would
    // corrupt the heap.
    return ShapePtr(new (storage.bytes) S(std::forward<A>(args)...), ShapeDeleter{true});
}

}  // namespace

BuiltShape BuildShape(const ShapeDesc& d, Vector3 scale, bool needConvex, std::string_view context,
                      ShapeStorage& storage) {
    const Vector3 s = Abs(scale);
    BuiltShape out;
    switch (d.kind) {
        case ShapeDesc::Kind::None:
            return out;
        case ShapeDesc::Kind::Box: {
            Vector3 size = Vector3::Scale(Abs(d.size), s);
            btVector3 half(Clean(size.x * 0.5f), Clean(size.y * 0.5f), Clean(size.z * 0.5f));
            out.shape = MakeInPlace<btBoxShape>(storage, half);
            out.volume = 8.0f * half.x() * half.y() * half.z();
            break;
        }
        case ShapeDesc::Kind::Sphere: {
            // A sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5 at
            // scale (1, 2, 1) gives 1.
            float r = Clean(std::fabs(d.radius) * std::max({s.x, s.y, s.z}));
            out.shape = MakeInPlace<btSphereShape>(storage, r);
            out.volume = 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(d.axis, 0, 2);
            float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            float r = Clean(std::fabs(d.radius) * across);
            float length = std::fabs(d.height) * s[axis];
            // Bullet wants the length between the cap centres. Along Y, radius 0.5 and height 2 at
            // scale (1, 3, 2) give r = 2 * 0.5 = 1, length 6 and cylinder 4. A height below the
            // diameter gives 0, a plain sphere.
            float cylinder = std::max(0.0f, length - 2.0f * r);
            if (axis == 0)
                out.shape = MakeInPlace<btCapsuleShapeX>(storage, r, cylinder);
            else if (axis == 1)
                out.shape = MakeInPlace<btCapsuleShape>(storage, r, cylinder);
            else
                out.shape = MakeInPlace<btCapsuleShapeZ>(storage, r, cylinder);
            out.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            break;
        }
        case ShapeDesc::Kind::Mesh:
            out = BuildMesh(d, scale, needConvex, context);
            break;
    }
    if (out.shape) {
        // Uses the signed scale, unlike the sizes, so a mirrored object also mirrors its
        // collider's centre.
        Vector3 c = Vector3::Scale(d.center, scale);
        out.offset += btVector3(c.x, c.y, c.z);
    }
    return out;
}

}  // namespace engine::detail
