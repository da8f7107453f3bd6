// The bot's route planner: around boxes with a clearance, straight when nothing is in the way,
// nothing when the goal is walled in.

#include <gtest/gtest.h>

#include "game/modes/autoplay/PathPlanner.h"

namespace {

using autoplay::GroundBox;
using autoplay::PathPlanner;
using autoplay::PathRequest;
using engine::Vector2;

GroundBox Box(Vector2 centre, float halfX, float halfZ) {
    GroundBox b;
    b.centre = centre;
    b.halfX = halfX;
    b.halfZ = halfZ;
    return b;
}

/// Every point along the route keeps `clearance` minus a cell's slack from every box.
void ExpectClear(const std::vector<Vector2>& path, const PathRequest& r) {
    for (size_t i = 0; i + 1 < path.size(); ++i)
        for (int s = 0; s <= 20; ++s) {
            const Vector2 p = path[i] + (path[i + 1] - path[i]) * (static_cast<float>(s) / 20.0f);
            for (const GroundBox& b : r.obstacles) EXPECT_FALSE(b.Contains(p, r.clearance - r.cell)) << p.x << "," << p.y;
        }
}

TEST(PathPlannerTest, GoesStraightWhenClearAndAroundAWallWhenNot) {
    PathRequest r;
    r.start = {0, 0};
    r.goal = {0, 30};
    EXPECT_EQ(PathPlanner::Plan(r).size(), 2u);

    r.obstacles = {Box({-2, 15}, 10, 0.2f)};  // a wall across, open past x = 8
    const auto path = PathPlanner::Plan(r);
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.front(), r.start);
    EXPECT_EQ(path.back(), r.goal);
    ExpectClear(path, r);
    bool passedRight = false;
    for (const Vector2& p : path) passedRight = passedRight || p.x > 8.0f;
    EXPECT_TRUE(passedRight);
}

TEST(PathPlannerTest, TurnedBoxesAndAWalledInGoal) {
    PathRequest r;
    r.start = {0, 0};
    r.goal = {0, 20};
    GroundBox turned = Box({0, 10}, 6, 0.3f);
    turned.axisX = Vector2(1, 1).Normalized();
    turned.axisZ = Vector2(-1, 1).Normalized();
    r.obstacles = {turned};
    const auto path = PathPlanner::Plan(r);
    ASSERT_GE(path.size(), 3u);
    ExpectClear(path, r);

    r.obstacles = {Box({0, 24}, 6, 0.2f), Box({0, 16}, 6, 0.2f), Box({-4, 20}, 0.2f, 6), Box({4, 20}, 0.2f, 6)};
    EXPECT_TRUE(PathPlanner::Plan(r).empty());
}

}  // namespace
