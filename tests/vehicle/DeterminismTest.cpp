// The same scripted drive in two fresh worlds gives the same poses, bit for bit: throttle,
// steering both ways, a hand-brake slide, a jump, braking, reversing and an AI car driving a
// loop alongside.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/SceneObject.h"
#include "tests/vehicle/VehicleTestSupport.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/Waypoint.h"

namespace {

using namespace engine;
using testing_support::VehicleFixture;

class DeterminismTest : public VehicleFixture {
protected:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        bool operator==(const Pose& o) const {
            return std::memcmp(this, &o, sizeof(Pose)) == 0;  // bit for bit
        }
    };

    /// Every 10th step's poses of the scripted car and the AI car.
    std::vector<Pose> ScriptedDrive() {
        FlatGround();
        Ramp({0, 0, 60}, 10.0f, 1.5f);
        vehicle::VehicleBody& car = Car("sedan");
        car.brakeIsReverse = true;

        vehicle::VehicleBody& ai = Car("police", {40, 0.2f, 0});
        std::vector<vehicle::Waypoint*> loop;
        for (Vector3 p : {Vector3{40, 0, 40}, Vector3{80, 0, 40}, Vector3{80, 0, -20}, Vector3{40, 0, -20}}) {
            SceneObject& o = SceneObject::Create("Point");
            o.GetTransform().SetPosition(p);
            loop.push_back(&o.AddComponent<vehicle::Waypoint>());
        }
        for (size_t i = 0; i < loop.size(); ++i) loop[i]->nextPoint = loop[(i + 1) % loop.size()];
        ai.Owner().AddComponent<vehicle::FollowDriver>().target = loop[0];

        std::vector<Pose> poses;
        for (int i = 0; i < 1000; ++i) {
            const float t = static_cast<float>(i) * kStep;
            car.SetAccel(t < 6 ? 1.0f : 0.0f);
            car.SetSteer(t > 6.5f && t < 8 ? 0.6f : (t > 8 && t < 9 ? -0.4f : 0.0f));
            car.SetEbrake(t > 7 && t < 7.6f ? 1.0f : 0.0f);
            car.SetBrake(t > 10 ? 1.0f : 0.0f);
            car.SetBoost(t > 2 && t < 3);
            Steps(1);
            if (i % 10 == 0)
                for (vehicle::VehicleBody* c : {&car, &ai})
                    poses.push_back({c->GetTransform().Position(), c->GetTransform().Rotation()});
        }
        return poses;
    }
};

TEST_F(DeterminismTest, TwoRunsOfTheSameDriveGiveTheSamePosesBitForBit) {
    const std::vector<Pose> first = ScriptedDrive();
    NewWorld();
    const std::vector<Pose> second = ScriptedDrive();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_TRUE(first[i] == second[i]) << "pose " << i << " differs";
    // The drive did go somewhere: poses alternate scripted car, AI car.
    const size_t last = first.size() - 2;
    EXPECT_GT((first[last].position - first[0].position).Magnitude(), 30.0f) << "the scripted car stayed";
    EXPECT_GT((first[last + 1].position - first[1].position).Magnitude(), 10.0f) << "the AI car stayed";
}

}  // namespace
