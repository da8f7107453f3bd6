// The HUD's "back on the course" action on a car stuck on its roof: the nearest reset point
// by local position wins, the first of equally near ones, and an empty list only logs.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/TextForm.h"
#include "engine/math/Quaternion.h"
#include "game/stage/driving/CustomHUD.h"
#include "tests/game/driving/DrivingFixture.h"
#include "vehicle/FlipControl.h"
#include "vehicle/VehicleBody.h"

namespace {

using namespace engine;
using driving_test::DrivingFixture;

class CustomHUDTest : public DrivingFixture {
protected:
    SceneObject& Point(std::string name, Vector3 at, float heading) {
        SceneObject& o = SceneObject::Create(std::move(name));
        o.GetTransform().SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
        return o;
    }

    /// A player car lying on its roof at `at`.
    vehicle::VehicleBody& StuckCar(Vector3 at) {
        vehicle::VehicleBody& car = PlayerCar("sedan", at);
        car.GetComponent<vehicle::FlipControl>()->autoRight = false;
        car.Teleport(at + Vector3(0, 2, 0), Quaternion::Euler(0, 0, 180));
        Seconds(1.5f);
        return car;
    }
};

TEST_F(CustomHUDTest, PutsAStuckCarAboveTheNearestResetPoint) {
    struct Case {
        const char* name;
        Vector3 car;
        int expected;  ///< index of the point used
    };
    const std::vector<Case> cases{
        {"nearest", {28, 0.2f, 3}, 1}, {"tie: the first listed", {15, 0.2f, 0}, 0},  // 15 m from both points 0 and 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        log.Clear();
        FlatGround();
        auto& hud = SceneObject::Create("HUD").AddComponent<CustomHUD>();
        hud.transforms = {&Point("Reset A", {0, 0, 0}, 90), &Point("Reset B", {30, 0, 0}, 180),
                          &Point("Reset C", {90, 0, 40}, 0)};
        vehicle::VehicleBody& car = StuckCar(c.car);
        ASSERT_LT(car.Up().y, -0.5f);
        // Where it lies, exactly (for the tie, equally far from two points).
        car.GetTransform().SetPosition({c.car.x, car.GetTransform().Position().y, c.car.z});
        hud.TheVehicleIsBackInPlace();
        const SceneObject& point = *hud.transforms[c.expected];
        EXPECT_EQ(car.GetTransform().Position(), point.GetTransform().Position() + Vector3(0, 2, 0));
        EXPECT_LT(Quaternion::Angle(car.GetTransform().Rotation(), point.GetTransform().Rotation()), 0.01f);
        EXPECT_TRUE(log.Contains("车辆回正到" + point.Name()));
        EXPECT_TRUE(log.Contains("车辆回正到" + ToText(point.GetTransform().LocalPosition())));
        EXPECT_EQ(hud.Player(), &car.Owner());
        Seconds(2.0f);  // dropped onto its wheels there
        EXPECT_GT(car.Up().y, 0.99f);
        EXPECT_LT(Vector3::Distance(car.GetTransform().Position(), point.GetTransform().Position()), 1.0f);
    }
}

TEST_F(CustomHUDTest, WithoutResetPointsItOnlyLogs) {
    FlatGround();
    vehicle::VehicleBody& car = PlayerCar();
    const Vector3 before = car.GetTransform().Position();
    auto& hud = SceneObject::Create("HUD").AddComponent<CustomHUD>();
    hud.TheVehicleIsBackInPlace();
    EXPECT_TRUE(log.Contains("没有车辆回正的位置列表"));
    EXPECT_EQ(car.GetTransform().Position(), before);
}

}  // namespace
