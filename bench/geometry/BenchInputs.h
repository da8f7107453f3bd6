#pragma once
// Inputs shared by the benchmarks and their CGAL baselines, built once per size: seeded
// random points in the unit square, UV spheres of a given triangle count, and the cap outline
// that slicing such a sphere through the middle produces.

#include <memory>
#include <vector>

#include "destruction/geometry/FragmentData.h"
#include "engine/math/Vector2.h"

namespace geometry_bench {

/// N points, uniform in the unit square (z = 0), seed fixed per N.
const std::vector<MeshVertex>& UnitSquarePoints(int n);

/// The sphere piece of about `triangles` triangles.
const FragmentData& Sphere(int triangles);

/// The cut used for every sphere: a slightly tilted plane through the middle.
engine::Vector3 CutNormal();
engine::Vector3 CutOrigin();

/// What the slicer hands to the constrained triangulator for that cut: the welded cap points,
/// the outline, and the same points projected into the cap's plane (for the baseline).
struct CapOutline {
    std::vector<MeshVertex> points;
    std::vector<EdgeConstraint> constraints;
    std::vector<engine::Vector2> projected;
    std::vector<MeshVertex> unwelded;  ///< the cut points before welding, in slicing order
};
const CapOutline& SphereCap(int triangles);

/// A realistic large cut face with holes: the same cut through a finely divided sphere that
/// holds five spherical cavities crossing the plane, giving an outer outline and five holes
/// with about `points` points in all (after welding), in the slicer's order.
const CapOutline& HoledCap(int points);

}  // namespace geometry_bench
