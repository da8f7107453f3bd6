// A car on flat ground and ramps, driven by its inputs through real frames and physics:
// acceleration, braking, steering, reversing, the hand-brake drift, the gearbox, jumps,
// rolling over and being righted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "tests/vehicle/VehicleTestSupport.h"
#include "vehicle/FlipControl.h"
#include "vehicle/Gearbox.h"
#include "vehicle/StuntDetector.h"
#include "vehicle/StuntTable.h"
#include "vehicle/Transmission.h"
#include "vehicle/VehicleAssist.h"
#include "vehicle/Wheel.h"

namespace {

using namespace engine;
using testing_support::VehicleFixture;
using vehicle::VehicleBody;

class DrivingTest : public VehicleFixture {
protected:
    /// Full throttle in a straight line up to `speed`, then the throttle is released.
    void RunUpTo(VehicleBody& car, float speed) {
        car.SetAccel(1);
        for (int i = 0; i < 1500 && car.ForwardSpeed() < speed; ++i) Steps(1);
        car.SetAccel(0);
    }
};

struct Band {
    const char* asset;
    float low, high;  ///< m/s after 5 s of full throttle from rest
};

// Full throttle from rest for 5 s on flat ground. The bands (documented in vehicle/README.md)
// sit a few per cent around the speeds the tunings give, so a change of the wheel model or of
// a tuning that moves them shows here.
void PrintTo(const Band& b, std::ostream* os) { *os << b.asset; }

class FullThrottle : public DrivingTest, public ::testing::WithParamInterface<Band> {};

TEST_P(FullThrottle, ReachesItsBandInFiveSecondsAndKeepsAStraightLine) {
    const Band band = GetParam();
    FlatGround();
    VehicleBody& car = Car(band.asset);
    const Vector3 start = car.GetTransform().Position();
    car.SetAccel(1);
    Seconds(5);
    const float speed = car.ForwardSpeed();
    EXPECT_GE(speed, band.low) << band.asset;
    EXPECT_LE(speed, band.high) << band.asset;
    const Vector3 moved = car.GetTransform().Position() - start;
    EXPECT_GT(moved.z, 20.0f);
    EXPECT_LT(std::fabs(moved.x), 0.3f) << "drifted sideways";
    EXPECT_LT(std::fabs(Heading(car)), 1.0f) << "turned";
}

INSTANTIATE_TEST_SUITE_P(Tunings, FullThrottle,
                         ::testing::Values(Band{"sedan", 19.5f, 22.0f}, Band{"offroader", 18.5f, 21.0f},
                                           Band{"police", 22.0f, 24.5f}, Band{"truck", 13.3f, 15.0f}),
                         [](const auto& info) { return std::string(info.param.asset); });

TEST_F(DrivingTest, BrakingStopsTheCarAndHoldsIt) {
    FlatGround();
    VehicleBody& car = Car("sedan");
    RunUpTo(car, 20.0f);
    ASSERT_GE(car.ForwardSpeed(), 20.0f);
    const Vector3 from = car.GetTransform().Position();
    car.SetBrake(1);
    int steps = 0;
    while (car.Speed() > 0.05f && steps < 500) {
        Steps(1);
        ++steps;
    }
    const float distance = (car.GetTransform().Position() - from).Magnitude();
    EXPECT_LT(steps * kStep, 3.0f);
    EXPECT_LT(distance, 28.0f);
    Seconds(2);
    EXPECT_LT(car.Speed(), 0.05f) << "crept while braked";
    EXPECT_FALSE(car.Reversing());
}

TEST_F(DrivingTest, SteeringTurnsTheWayItIsTurned) {
    FlatGround();
    for (float steer : {1.0f, -1.0f}) {
        VehicleBody& car = Car("sedan", {steer * 50.0f, 0.2f, 0});
        const Vector3 start = car.GetTransform().Position();
        car.SetAccel(0.4f);
        car.SetSteer(steer);
        Seconds(2);
        const Vector3 moved = car.GetTransform().Position() - start;
        EXPECT_GT(Heading(car) * steer, 20.0f) << "steer " << steer;
        EXPECT_GT(moved.x * steer, 0.5f);
        EXPECT_GT(car.LocalAngularVelocity().y * steer, 0.2f) << "yaw rate follows the steering";
    }
}

TEST_F(DrivingTest, TheBrakePedalReversesOnlyWhenBrakeIsReverse) {
    FlatGround();
    VehicleBody& car = Car("sedan");
    car.SetBrake(1);
    Seconds(2);
    EXPECT_LT(std::fabs(car.ForwardSpeed()), 0.05f) << "without brakeIsReverse the pedal only brakes";
    EXPECT_FALSE(car.Reversing());

    car.brakeIsReverse = true;
    Seconds(3);
    EXPECT_TRUE(car.Reversing());
    EXPECT_EQ(car.GetTransmission()->GearText(), "R");
    EXPECT_LT(car.ForwardSpeed(), -3.0f);
    EXPECT_GE(car.ForwardSpeed(), -car.reverseTopSpeed - 0.5f);

    // The throttle first brakes the backward roll, then drives forward again.
    car.SetBrake(0);
    car.SetAccel(1);
    Seconds(3);
    EXPECT_FALSE(car.Reversing());
    EXPECT_GT(car.ForwardSpeed(), 3.0f);
}

// The yaw rate a hand-brake turn reaches at 18 m/s with half steering is far above what the
// same steering gives without it: the locked rear wheels lose their side grip and slide.
// The threshold (documented in vehicle/README.md): 1.2 rad/s, about 70 degrees a second.
TEST_F(DrivingTest, TheHandBrakeAtSpeedSlidesTheRearAndScoresADrift) {
    FlatGround();
    std::vector<std::string> stunts;
    float peakYaw[2] = {0, 0};
    float rearSlide[2] = {0, 0};
    for (int withHandBrake = 0; withHandBrake < 2; ++withHandBrake) {
        VehicleBody& car = Car("sedan", {withHandBrake * 80.0f, 0.2f, 0});
        auto& detector = *car.GetComponent<vehicle::StuntDetector>();
        detector.stuntCompleted.Add([&](const std::string& name, float points) {
            if (points > 0) stunts.push_back(name);
        });
        RunUpTo(car, 18.0f);
        car.SetSteer(0.5f);
        car.SetEbrake(static_cast<float>(withHandBrake));
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            peakYaw[withHandBrake] = std::max(peakYaw[withHandBrake], car.LocalAngularVelocity().y);
            const engine::WheelState& rear = car.Wheels()[2]->State();
            rearSlide[withHandBrake] = std::max(rearSlide[withHandBrake], std::fabs(rear.sidewaysSlip));
        }
        car.SetEbrake(0);
        car.SetSteer(0);
        car.SetBrake(1);
        Seconds(2);
        if (withHandBrake) {
            EXPECT_GT(detector.score, 0.0f);
        }
    }
    EXPECT_GT(peakYaw[1], 1.2f);
    EXPECT_LT(peakYaw[0], 1.0f);
    EXPECT_GT(rearSlide[1], 2 * rearSlide[0]);
    EXPECT_EQ(stunts, std::vector<std::string>{"Drift"});
}

TEST_F(DrivingTest, TheAutomaticGearboxShiftsUpWithSpeedAndDownWhenBraking) {
    FlatGround();
    VehicleBody& car = Car("sedan");
    auto& box = *car.GetComponent<vehicle::Gearbox>();
    ASSERT_TRUE(box.automatic);
    std::vector<int> gears{box.Gear()};
    auto record = [&] {
        if (gears.back() != box.Gear()) gears.push_back(box.Gear());
    };
    car.SetAccel(1);
    for (int i = 0; i < 600; ++i, record()) Steps(1);
    const int top = box.Gear();
    car.SetAccel(0);
    car.SetBrake(1);
    for (int i = 0; i < 600 && car.Speed() > 0.1f; ++i, record()) Steps(1);
    EXPECT_GE(top, 3);
    // Up one gear at a time, then down one at a time.
    const auto peak = std::max_element(gears.begin(), gears.end());
    for (auto it = gears.begin(); it + 1 != gears.end(); ++it) EXPECT_EQ(std::abs(it[1] - it[0]), 1);
    EXPECT_TRUE(std::is_sorted(gears.begin(), peak + 1));
    EXPECT_TRUE(std::is_sorted(peak, gears.end(), std::greater<int>()));
    EXPECT_LE(gears.back(), 2);
}

// Off a ramp at speed: every wheel leaves the ground long enough to count as a jump, and
// landing on the wheels scores it.
TEST_F(DrivingTest, AJumpOffARampScoresAJump) {
    FlatGround();
    Ramp({0, 0, 40}, 10.0f, 2.0f);
    VehicleBody& car = Car("sedan");
    auto& detector = *car.GetComponent<vehicle::StuntDetector>();
    std::vector<std::pair<std::string, float>> stunts;
    detector.stuntCompleted.Add([&](const std::string& name, float points) { stunts.emplace_back(name, points); });
    bool sawJumpText = false;
    car.SetAccel(1);
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        sawJumpText = sawJumpText || detector.stuntString.rfind("Jump ", 0) == 0;
        if (car.GetTransform().Position().z > 50.0f) car.SetAccel(0);
    }
    ASSERT_FALSE(stunts.empty());
    EXPECT_EQ(stunts[0].first, "Jump");
    EXPECT_GT(stunts[0].second, 0.3f * vehicle::StuntTable::jumpScoreRateStatic);
    EXPECT_TRUE(sawJumpText);
    EXPECT_GE(detector.score, stunts[0].second);
    EXPECT_GT(car.Up().y, 0.9f) << "landed on its wheels";
}

// A full turn about the car's own x axis in the air counts one "Flip" (not a barrel roll or a
// spin); landing on the wheels scores it with the jump.
TEST_F(DrivingTest, AFlipInTheAirIsCountedAndScoredOnLanding) {
    FlatGround();
    VehicleBody& car = Car("sedan");
    car.GetComponent<vehicle::VehicleAssist>()->SetEnabled(false);  // no levelling in the air
    auto& detector = *car.GetComponent<vehicle::StuntDetector>();
    std::vector<std::string> stunts;
    detector.stuntCompleted.Add([&](const std::string& name, float) { stunts.push_back(name); });
    car.Teleport({0, 40, 0}, Quaternion::Identity);
    car.Body()->SetAngularVelocity(car.Right() * 7.0f);  // a turn in 0.9 s
    Seconds(1.2f);
    EXPECT_NE(detector.stuntString.find("Flip x1"), std::string::npos) << detector.stuntString;
    EXPECT_EQ(detector.stuntString.find("Barrel Roll"), std::string::npos);
    EXPECT_EQ(detector.stuntString.find("Spin"), std::string::npos);
    // Set upright before it comes down, so it lands on its wheels.
    car.Teleport(car.GetTransform().Position(), Quaternion::Identity);
    Seconds(4);
    EXPECT_EQ(stunts, (std::vector<std::string>{"Jump", "Flip"}));
    EXPECT_GE(detector.score, vehicle::StuntTable::stuntsStatic[0].scoreRate);
    EXPECT_TRUE(detector.stuntString.empty());
}

TEST_F(DrivingTest, ACarOnItsRoofReportsRolledOverAndIsRightedOnItsWheels) {
    FlatGround();
    VehicleBody& car = Car("sedan", {0, 2.0f, 0});
    car.Teleport({0, 1.8f, 0}, Quaternion::Euler(0, 30, 180));
    auto& assist = *car.GetComponent<vehicle::VehicleAssist>();
    auto& flip = *car.GetComponent<vehicle::FlipControl>();
    Seconds(0.8f);
    EXPECT_LT(car.Up().y, -0.9f);
    EXPECT_TRUE(assist.RolledOver());
    EXPECT_EQ(car.GroundedWheelCount(), 0);
    Seconds(flip.rightDelay + flip.rightDuration + 1.5f);
    EXPECT_FALSE(assist.RolledOver());
    EXPECT_GT(car.Up().y, 0.95f);
    EXPECT_EQ(car.GroundedWheelCount(), 4);
    EXPECT_NEAR(Heading(car), 30.0f, 2.0f) << "keeps its heading";
}

}  // namespace
