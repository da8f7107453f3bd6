#pragma once
// A route on the ground around box obstacles, for the autoplay bot's parking: A* over a grid
// of square cells (8 neighbours), with every obstacle's footprint grown by a clearance (the
// car's half width plus a margin), then shortened to the waypoints that see each other. The
// ground plane is x, z of the world; a 2D point's y is the world z.
//
// Pure geometry: no scene, no physics.

#include <vector>

#include "engine/math/Vector2.h"

namespace autoplay {

/// A rectangle on the ground: its centre, its two unit axes and the half lengths along them.
struct GroundBox {
    engine::Vector2 centre;
    engine::Vector2 axisX{1.0f, 0.0f};
    engine::Vector2 axisZ{0.0f, 1.0f};
    float halfX = 0.5f;
    float halfZ = 0.5f;

    /// `p` lies inside the rectangle grown by `grow` on every side.
    bool Contains(engine::Vector2 p, float grow) const;
};

struct PathRequest {
    engine::Vector2 start;
    engine::Vector2 goal;
    std::vector<GroundBox> obstacles;
    float clearance = 1.5f;  ///< metres kept from every obstacle
    float cell = 0.5f;       ///< grid cell, metres
    float margin = 20.0f;    ///< metres of ground searched beyond the box around start and goal
};

class PathPlanner {
public:
    PathPlanner() = delete;

    /// Waypoints from `start` to `goal` (both included) that keep the clearance; empty when
    /// the goal cannot be reached. A start or goal inside a grown obstacle counts as free.
    static std::vector<engine::Vector2> Plan(const PathRequest& request);
};

}  // namespace autoplay
