// The intro camera: it starts in front of the player's car looking at it, glides towards it
// after every frame's updates, and after 3 s of frames hands over to the player camera.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/stage/widgets/StartCamera.h"
#include "tests/vehicle/VehicleTestSupport.h"
#include "vehicle/VehicleBody.h"

namespace {

using namespace engine;
using testing_support::VehicleFixture;

class StartCameraTest : public VehicleFixture {};

TEST_F(StartCameraTest, GlidesToTheVehicleAndHandsOverAfterThreeSeconds) {
    FlatGround();
    vehicle::VehicleBody& car = Car("sedan", {5, 0.2f, 10}, 90);  // facing +x
    car.Owner().SetTag("Player");
    auto& playerCamera = SceneObject::Create("PlayerCamera").AddComponent<Camera>();
    SceneObject& introObject = SceneObject::Create("IntroCamera");
    introObject.SetActive(false);
    auto& introCamera = introObject.AddComponent<Camera>();
    auto& intro = introObject.AddComponent<StartCamera>();
    intro.offset = {0, 3, 24};
    intro.playerCamera = &playerCamera;
    introObject.SetActive(true);

    const float frame = 1.0f / 60.0f;
    Step(1, frame);
    const Vector3 carAt = car.GetTransform().Position();
    const Vector3 start = introObject.GetTransform().Position();
    EXPECT_NEAR(Vector3::Distance(start, carAt + car.GetTransform().Forward() * 24.0f + Vector3(0, 3, 0)), 0.0f, 0.2f);
    EXPECT_FALSE(playerCamera.Enabled());
    EXPECT_TRUE(introCamera.Enabled());
    EXPECT_EQ(intro.target.Get(), &car.Owner());
    EXPECT_EQ(intro.cameraForward.y, 0.0f);

    Step(60, frame);  // one second in: closer, still looking at the car
    const Vector3 toCar = Vector3::Normalize(car.GetTransform().Position() - introObject.GetTransform().Position());
    EXPECT_GT(Vector3::Dot(introObject.GetTransform().Forward(), toCar), 0.999f);
    EXPECT_LT(Vector3::Distance(introObject.GetTransform().Position(), carAt), Vector3::Distance(start, carAt) - 6.0f);
    EXPECT_TRUE(introCamera.Enabled());

    Step(120, frame);  // three seconds of frames
    EXPECT_FALSE(intro.target);
    EXPECT_FALSE(introCamera.Enabled());
    EXPECT_TRUE(playerCamera.Enabled());
    const Vector3 end = introObject.GetTransform().Position();
    EXPECT_LT(Vector3(end.x - carAt.x, 0, end.z - carAt.z).Magnitude(), 3.0f);  // reached the car
    Step(10, frame);
    EXPECT_EQ(introObject.GetTransform().Position(), end);  // and stays
}

}  // namespace
