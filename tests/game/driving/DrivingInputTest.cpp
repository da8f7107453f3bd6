// The player's car driven through MobileInputGet in fixed steps: an on-screen pedal held by a
// finger, the tilt emulated by the desktop keys (with the one-step weight of its change), and
// the on-screen steering when the accelerometer is off.

#include <gtest/gtest.h>

#include "engine/input/InputFeed.h"
#include "engine/ui/Image.h"
#include "game/stage/driving/MobileInputGet.h"
#include "game/stage/driving/OnScreenControl.h"
#include "racingkit/ui/KitWidgets.h"
#include "tests/game/driving/DrivingFixture.h"
#include "vehicle/OnScreenInput.h"
#include "vehicle/VehicleBody.h"

namespace {

using namespace engine;
using driving_test::DrivingFixture;
namespace w = racingkit::widgets;

class DrivingInputTest : public DrivingFixture {
protected:
    DrivingInputTest() {
        SceneObject& canvas = SceneObject::Create("Canvas");
        w::MakeScreenCanvas(canvas, 0);
        onScreen = &SceneObject::Create("OnScreenInput").AddComponent<vehicle::OnScreenInput>();
        accel = &Pedal(canvas, "Accel", {0.8f, 0.2f}, OnScreenControl::Channel::Accel, 1.0f);
        steerLeft = &Pedal(canvas, "SteerLeft", {0.2f, 0.2f}, OnScreenControl::Channel::Steer, -1.0f);
    }

    OnScreenControl& Pedal(SceneObject& canvas, std::string name, Vector2 anchor, OnScreenControl::Channel channel,
                           float value) {
        Image& face = w::Panel(canvas, std::move(name), w::At(anchor, {}, {120, 120}), Color::White);
        auto& control = face.Owner().AddComponent<OnScreenControl>();
        control.channel = channel;
        control.value = value;
        return control;
    }

    vehicle::VehicleBody& Driven(bool useAccelerometer = true) {
        vehicle::VehicleBody& car = PlayerCar();
        car.Owner().AddComponent<MobileInputGet>().useAccelerometer = useAccelerometer;
        Steps(1);
        return car;
    }

    vehicle::OnScreenInput* onScreen = nullptr;
    OnScreenControl* accel = nullptr;
    OnScreenControl* steerLeft = nullptr;
};

TEST_F(DrivingInputTest, AHeldPedalAndTheEmulatedTiltDriveAndSteerTheCar) {
    FlatGround();
    vehicle::VehicleBody& car = Driven();
    const float startZ = car.GetTransform().Position().z;

    Press(*accel);
    Steps(1);
    EXPECT_EQ(onScreen->accel, 1.0f);
    EXPECT_EQ(car.Accel(), 1.0f);
    EXPECT_EQ(car.Steer(), 0.0f);  // flat: no tilt
    Seconds(2.0f);
    EXPECT_GT(car.ForwardSpeed(), 5.0f);

    // Tilting right with the key (the tilt moves at the start of each frame, after its fixed
    // steps): in the first step that sees it, its change weighs ten times.
    auto* relay = car.GetComponent<MobileInputGet>();
    InputFeed::Key(KeyCode::D, true);
    Steps(2);
    const float tiltX = relay->accelerationPrev.x;
    ASSERT_GT(tiltX, 0.0f);
    EXPECT_FLOAT_EQ(relay->accelerationDelta.x, tiltX);
    EXPECT_NEAR(car.Steer(), std::min(1.0f, 11.0f * tiltX), 1e-5f);
    EXPECT_FLOAT_EQ(car.Yaw(), tiltX);
    EXPECT_FLOAT_EQ(car.Pitch(), -relay->accelerationPrev.z);
    Seconds(1.0f);  // held still at the full tilt (30 degrees): only the tilt itself steers
    EXPECT_EQ(relay->accelerationDelta.x, 0.0f);
    EXPECT_NEAR(car.Steer(), 0.5f, 1e-5f);
    EXPECT_GT(Heading(car), 10.0f);  // turned right

    InputFeed::Key(KeyCode::D, false);
    Release(*accel);
    Steps(1);
    EXPECT_EQ(car.Accel(), 0.0f);
    EXPECT_GT(car.GetTransform().Position().z - startZ, 10.0f);
}

TEST_F(DrivingInputTest, WithoutTheAccelerometerTheOnScreenSteeringSteers) {
    FlatGround();
    vehicle::VehicleBody& car = Driven(false);
    InputFeed::Key(KeyCode::D, true);  // a tilt that must not steer
    Press(*steerLeft);
    Steps(10);
    EXPECT_EQ(car.Steer(), -1.0f);
    EXPECT_EQ(car.Roll(), -1.0f);  // roll follows the steering × flipFactor
    EXPECT_EQ(car.Yaw(), 0.0f);
    EXPECT_EQ(car.Pitch(), 0.0f);
    Release(*steerLeft);
    Steps(1);
    EXPECT_EQ(car.Steer(), 0.0f);
}

}  // namespace
