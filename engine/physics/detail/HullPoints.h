#pragma once
// Private to engine/physics: the points a convex mesh collider is wrapped around. A hull of
// thousands of vertices is slow to build (slower still once shrunk by its margin, which
// splits its corners) and slow to collide with, while a collider gains nothing from the fine
// detail of a round surface. So a mesh with more than kMaxPoints vertices keeps, for each of
// kMaxPoints evenly spread directions (the six axes among them), its vertex furthest along
// it. The hull of those keeps the mesh's extent in each of these directions and lies inside
// the exact hull between them: on a sphere by at most 3 % of the radius, less on flatter
// shapes, and not at all on a box or any shape whose corners the directions find.

#include <btBulletDynamicsCommon.h>
#include <LinearMath/btConvexHullComputer.h>

#include <vector>

namespace engine::detail {

struct HullPoints {
    static constexpr int kMaxPoints = 128;

    std::vector<btVector3> points;  ///< the points chosen, in the mesh's order
    btConvexHullComputer hull;      ///< their hull, without margin (built once, here)

    /// Chooses the points among `from` (not empty) and builds their hull.
    void Choose(const std::vector<btVector3>& from);
};

}  // namespace engine::detail
