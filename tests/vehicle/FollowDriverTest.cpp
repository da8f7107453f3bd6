// The follow driver round a closed loop of waypoints, at full and at reduced speed factor.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/vehicle/VehicleTestSupport.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/Waypoint.h"

namespace {

using namespace engine;
using testing_support::VehicleFixture;

class FollowDriverTest : public VehicleFixture {
protected:
    /// A closed loop: a 120 m by 60 m rectangle with rounded corners, counter-clockwise seen
    /// from above when driven from the first point.
    vehicle::Waypoint& Loop() {
        const std::vector<Vector3> points{{0, 0, 30},  {0, 0, 90}, {10, 0, 110}, {40, 0, 115}, {60, 0, 100},
                                          {60, 0, 20}, {50, 0, 0}, {20, 0, -5},  {5, 0, 5}};
        std::vector<vehicle::Waypoint*> chain;
        for (size_t i = 0; i < points.size(); ++i) {
            SceneObject& o = SceneObject::Create("Waypoint" + std::to_string(i));
            o.GetTransform().SetPosition(points[i]);
            chain.push_back(&o.AddComponent<vehicle::Waypoint>());
        }
        for (size_t i = 0; i < chain.size(); ++i) chain[i]->nextPoint = chain[(i + 1) % chain.size()];
        chain[3]->speed = 0.6f;  // the far bend is slow
        return *chain[0];
    }

    /// Seconds the driver needs for `laps` laps, or -1 when it does not make them in 3 minutes.
    float LapTime(float speedFactor, int laps, vehicle::FollowDriver** out = nullptr) {
        vehicle::Waypoint& start = Loop();
        vehicle::VehicleBody& car = Car("sedan");
        auto& driver = car.Owner().AddComponent<vehicle::FollowDriver>();
        Steps(1);  // started without a target: the first one given counts the laps
        driver.target = &start;
        driver.SetSpeedFactor(speedFactor);
        if (out) *out = &driver;
        for (int i = 0; i < 9000; ++i) {
            Steps(1);
            if (driver.LapsCompleted() >= laps) return (i + 1) * kStep;
        }
        return -1;
    }
};

TEST_F(FollowDriverTest, DrivesRoundAClosedLoopAndCountsItsLaps) {
    FlatGround();
    vehicle::FollowDriver* driver = nullptr;
    const float time = LapTime(1.0f, 2, &driver);
    ASSERT_GT(time, 0.0f) << "did not finish two laps";
    EXPECT_EQ(driver->WaypointsPassed(), 2 * 9 + 1);
    EXPECT_TRUE(driver->GetComponent<vehicle::VehicleBody>()->brakeIsReverse);
}

TEST_F(FollowDriverTest, ALowerSpeedFactorDrivesTheLoopSlower) {
    FlatGround();
    const float fast = LapTime(1.0f, 1);
    NewWorld();
    FlatGround();
    const float slow = LapTime(0.6f, 1);
    ASSERT_GT(fast, 0.0f);
    ASSERT_GT(slow, 0.0f);
    EXPECT_GT(slow, fast * 1.2f);
}

}  // namespace
