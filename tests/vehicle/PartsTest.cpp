// The vehicle's parts one by one: engine curve and boost, gearbox and variable transmission
// shifting, steering presets, on-screen input, held cars, wheel visuals, the follow camera,
// the stunt table's class-level copies, and cars cloned from a template.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "tests/vehicle/VehicleTestSupport.h"
#include "vehicle/Gearbox.h"
#include "vehicle/OnScreenInput.h"
#include "vehicle/PropertyToggle.h"
#include "vehicle/StuntDetector.h"
#include "vehicle/StuntTable.h"
#include "vehicle/VariableTransmission.h"
#include "vehicle/VehicleBuilder.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleEngine.h"
#include "vehicle/Wheel.h"

namespace {

using namespace engine;
using testing_support::VehicleFixture;
using vehicle::VehicleBody;

// Some tests put one component on a bare object and call it directly; those that drive a car lay
// flat ground first and step the whole world.
class PartsTest : public VehicleFixture {};

TEST_F(PartsTest, TheEngineFollowsItsCurveCutsAtTheRedlineAndBurnsBoost) {
    SceneObject& o = SceneObject::Create("Engine");
    auto& motor = o.AddComponent<vehicle::VehicleEngine>();
    // Points are rpm and torque, joined by straight lines: 2000 is halfway from 1000 to 3000, so
    // it gives 200. Outside the curve the nearest end value holds, so 500 gives 100 and 9000 gives
    // 200.
    motor.torqueCurve = {{1000, 100}, {3000, 300}, {5000, 200}};
    motor.idleRpm = 800;
    motor.redlineRpm = 6000;
    EXPECT_FLOAT_EQ(motor.CurveTorque(500), 100);
    EXPECT_FLOAT_EQ(motor.CurveTorque(2000), 200);
    EXPECT_FLOAT_EQ(motor.CurveTorque(4000), 250);
    EXPECT_FLOAT_EQ(motor.CurveTorque(9000), 200);

    EXPECT_FLOAT_EQ(motor.Simulate(1, 3000, false, 0.02f), 300);
    // The 0 rpm passed in is raised to the idle speed of 800. That is below the first curve point,
    // so the torque is 100, halved by the half throttle.
    EXPECT_FLOAT_EQ(motor.Simulate(0.5f, 0, false, 0.02f), 50) << "idles at least";
    EXPECT_FLOAT_EQ(motor.Rpm(), 800);
    // The curve alone would still give 200 here; the redline cut overrides it.
    EXPECT_FLOAT_EQ(motor.Simulate(1, 6100, false, 0.02f), 0) << "over the redline";
    EXPECT_LT(motor.Simulate(0, 3000, false, 0.02f), 0) << "engine braking";
    EXPECT_FLOAT_EQ(motor.targetPitch, 0.5f);

    motor.maxBoost = 2;
    motor.AddBoost(5);
    EXPECT_FLOAT_EQ(motor.boost, 2) << "clamped";
    // A negative amount is ignored, so AddBoost cannot drain the reserve.
    motor.AddBoost(-1);
    EXPECT_FLOAT_EQ(motor.boost, 2);
    // Fifty steps of 0.02 s burn one second of boost, taking the reserve from 2 to 1. The
    // tolerance absorbs the rounding of the repeated subtraction.
    for (int i = 0; i < 50; ++i) motor.Simulate(1, 3000, true, 0.02f);
    EXPECT_NEAR(motor.boost, 1.0f, 1e-4f);
    EXPECT_TRUE(motor.Boosting());
    // These 1.2 s are more than the reserve has left, so it must stop at exactly 0 and boosting
    // must end by itself, although the button is still held.
    for (int i = 0; i < 60; ++i) motor.Simulate(1, 3000, true, 0.02f);
    EXPECT_FLOAT_EQ(motor.boost, 0);
    EXPECT_FALSE(motor.Boosting());
}

TEST_F(PartsTest, AManualGearboxStepsThroughReverseNeutralAndTheGears) {
    SceneObject& o = SceneObject::Create("Box");
    auto& box = o.AddComponent<vehicle::Gearbox>();
    box.automatic = false;
    box.gears = {3, 2, 1};
    box.SetGear(1);
    std::string seen;
    // The text is read before each shift. Going down reads 1, N, R, R, since reverse is the lowest
    // position; the second loop then starts from R and reads R, N, 1, 2, 3.
    for (int i = 0; i < 4; ++i, box.ShiftDown()) seen += box.GearText();
    for (int i = 0; i < 5; ++i, box.ShiftUp()) seen += box.GearText();
    EXPECT_EQ(seen, "1NRRRN123");
    EXPECT_EQ(box.Gear(), 3);
    // Simulate has not been called yet, so no time has passed and the shift is still under way.
    EXPECT_TRUE(box.Shifting());
    EXPECT_FLOAT_EQ(box.Ratio(), 0) << "no drive while shifting";
    vehicle::TransmissionInput in;
    in.wheelRpm = 10000;  // would shift an automatic box
    // One second is enough to finish the shift, after which the third gear's ratio of 1 applies.
    // The high wheel speed must not change the gear in manual mode.
    box.Simulate(in, 1.0f);
    EXPECT_EQ(box.Gear(), 3);
    EXPECT_FLOAT_EQ(box.Ratio(), 1 * box.finalDrive);
    box.SelectReverse(true);
    EXPECT_TRUE(box.InReverse());
    EXPECT_LT(box.EngagedRatio(), 0);
}

TEST_F(PartsTest, TheVariableTransmissionSlidesItsRatioOrHoldsManualSteps) {
    SceneObject& o = SceneObject::Create("Cvt");
    auto& cvt = o.AddComponent<vehicle::VariableTransmission>();
    vehicle::TransmissionInput in;
    in.throttle = 1;
    in.wheelRpm = 800;  // 800 x 3.6 = 2880 at a ratio of 1; 4500 wanted
    // The ratio slides over many steps, so it gets 4 s to settle near 4500 / 2880 = 1.5625.
    for (int i = 0; i < 200; ++i) cvt.Simulate(in, 0.02f);
    EXPECT_NEAR(cvt.BeltRatio(), 4500.0f / 2880.0f, 1e-3f);
    EXPECT_EQ(cvt.GearText(), "D");
    // At this speed the wanted ratio would be 4500 / 360000 = 0.0125, so the lower limit takes
    // over.
    in.wheelRpm = 100000;
    for (int i = 0; i < 200; ++i) cvt.Simulate(in, 0.02f);
    EXPECT_FLOAT_EQ(cvt.BeltRatio(), cvt.minRatio);

    cvt.automatic = false;
    // Two shifts up from the first step reach index 2, which the text shows as 3 because it counts
    // from one. The wheel speed is still extreme, which shows that manual mode ignores it.
    cvt.ShiftUp();
    cvt.ShiftUp();
    for (int i = 0; i < 200; ++i) cvt.Simulate(in, 0.02f);
    EXPECT_FLOAT_EQ(cvt.BeltRatio(), cvt.manualSteps[2]);
    EXPECT_EQ(cvt.GearText(), "3");
    // From the third step, three shifts down pass the second and first and land in reverse; unlike
    // the gearbox, there is no neutral between.
    for (int i = 0; i < 3; ++i) cvt.ShiftDown();
    EXPECT_TRUE(cvt.InReverse());
    EXPECT_LT(cvt.Ratio(), 0);
}

TEST_F(PartsTest, SteeringPresetsTurnInPlaceOrMoveSideways) {
    FlatGround();
    struct Case {
        int preset;
        const char* name;
    };
    // Preset 5 is past the end and falls back to the last one, so it must behave just like preset
    // 2.
    for (Case c :
         {Case{0, "Normal Steering"}, Case{1, "Skid Steering"}, Case{2, "Crab Steering"}, Case{5, "Crab Steering"}}) {
        VehicleBody& car = Car("sedan", {c.preset * 30.0f, 0.2f, 0});
        auto& toggle = *car.GetComponent<vehicle::PropertyToggle>();
        toggle.SetPreset(c.preset);
        EXPECT_EQ(toggle.PresetName(), c.name);
        const Vector3 start = car.GetTransform().Position();
        // Skid steering gets no throttle: the steering alone has to turn the car on the spot.
        car.SetAccel(c.preset == 1 ? 0.0f : 0.5f);
        car.SetSteer(1);
        Seconds(2);
        const Vector3 moved = car.GetTransform().Position() - start;
        const float heading = Heading(car);
        if (c.preset == 0) {
            EXPECT_GT(heading, 20.0f);
        } else if (c.preset == 1) {
            EXPECT_GT(heading, 20.0f) << "spins to the right";
            EXPECT_LT(moved.Magnitude(), 1.5f) << "on the spot";
        } else {
            EXPECT_LT(std::fabs(heading), 5.0f) << "keeps its heading";
            EXPECT_GT(moved.x, 1.0f) << "drifts to the right";
        }
        // Each car is removed before the next case, so only one is simulated at a time.
        engine->DestroyImmediate(car.Owner());
    }
    SceneObject& o = SceneObject::Create("Toggle");
    auto& toggle = o.AddComponent<vehicle::PropertyToggle>();
    toggle.SetPreset(2);
    // There are three presets, so the one after 2 wraps round to 0.
    toggle.NextPreset();
    EXPECT_EQ(toggle.Preset(), 0);
    EXPECT_TRUE(toggle.CallMethod("NextPreset"));
    EXPECT_EQ(toggle.Preset(), 1);
}

TEST_F(PartsTest, OnScreenInputClampsAndTakesItsValuesByName) {
    SceneObject& o = SceneObject::Create("Controls");
    auto& input = o.AddComponent<vehicle::OnScreenInput>();
    EXPECT_TRUE(input.CallMethod("SetAccel", 2.0f));
    EXPECT_TRUE(input.CallMethod("SetSteer", -3.0f));
    EXPECT_TRUE(input.CallMethod("SetBoost", true));
    // NaN compares false with every number, so a clamp made of plain comparisons can let it
    // through. Here it must leave the brake at 0.
    input.SetBrake(std::nanf(""));
    EXPECT_FLOAT_EQ(input.accel, 1);
    EXPECT_FLOAT_EQ(input.steer, -1);
    EXPECT_FLOAT_EQ(input.brake, 0);
    EXPECT_TRUE(input.boost);
    input.ReleaseAll();
    EXPECT_FLOAT_EQ(input.accel, 0);
    EXPECT_FALSE(input.boost);
}

TEST_F(PartsTest, AHeldCarStaysOnTheLineUntilReleased) {
    FlatGround();
    VehicleBody& car = Car("police");
    const Vector3 start = car.GetTransform().Position();
    car.Hold(true);
    car.SetAccel(1);
    car.SetBoost(true);
    Seconds(2);
    EXPECT_LT((car.GetTransform().Position() - start).Magnitude(), 0.05f);
    // The throttle and boost set during the hold are still in force, so the car drives off without
    // new input.
    car.Hold(false);
    Seconds(1);
    EXPECT_GT(car.ForwardSpeed(), 3.0f);
}

TEST_F(PartsTest, WheelVisualsSpinSteerAndFollowTheSuspension) {
    FlatGround();
    VehicleBody& car = Car("sedan");
    car.SetAccel(0.5f);
    car.SetSteer(1);
    Steps(20);
    for (const auto& ref : car.Wheels()) {
        const vehicle::Wheel& w = *ref;
        const Transform& t = w.Visual()->GetTransform();
        // The visual hangs below its mount by the current suspension length, hence the minus sign.
        EXPECT_FLOAT_EQ(t.LocalPosition().y, -w.State().suspensionLength);
        // The right-hand factor acts first: the wheel spins about its axle, then the steering
        // turns axle and wheel together. Swapped, the spin would tilt a steered wheel.
        const Quaternion expected =
            Quaternion::AngleAxis(w.SteerAngle(), Vector3::Up) * Quaternion::AngleAxis(w.SpinAngle(), Vector3::Right);
        // A quaternion and its negative are the same rotation, so the size of the dot product is
        // compared, not its sign.
        EXPECT_GT(std::fabs(Quaternion::Dot(t.LocalRotation(), expected)), 0.9999f);
        EXPECT_GT(w.Rpm(), 1.0f);
        if (w.steer)
            EXPECT_GT(w.SteerAngle(), 10.0f);
        else
            EXPECT_EQ(w.SteerAngle(), 0.0f);
    }
}

TEST_F(PartsTest, TheFollowCameraSitsBehindItsTargetAndStaysLevelWhenAsked) {
    SceneObject& target = SceneObject::Create("Target");
    // A yaw of 90 degrees makes the target face +x, so behind it means a smaller x. The 30 degrees
    // of roll are there for the stayFlat checks.
    target.GetTransform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 30));
    SceneObject& cam = SceneObject::Create("Camera");
    auto& follow = cam.AddComponent<vehicle::VehicleCamera>();
    follow.target = &target;
    // A rate of 0 turns easing off, so one step puts the camera exactly in place.
    follow.followRate = 0;
    follow.stayFlat = true;
    Step();
    Transform& t = cam.GetTransform();
    EXPECT_NEAR(t.Position().x, 10 - follow.distance, 1e-4f);
    EXPECT_NEAR(t.Position().y, follow.height, 1e-4f);
    EXPECT_NEAR(t.Right().y, 0.0f, 1e-4f) << "no roll";
    follow.stayFlat = false;
    Step();
    // The sine of the 30 degree roll is 0.5, well above this limit.
    EXPECT_GT(std::fabs(t.Right().y), 0.3f) << "rolls with the target";
    // Easing: it closes on its place instead of jumping there.
    follow.stayFlat = true;
    follow.followRate = 5;
    // The target jumps 20 m; one eased step must leave the camera more than 1 m short, and Snap
    // then covers the rest at once.
    target.GetTransform().SetPosition({30, 0, 0});
    Step();
    EXPECT_LT(t.Position().x, 30 - follow.distance - 1.0f);
    follow.Snap();
    EXPECT_NEAR(t.Position().x, 30 - follow.distance, 1e-4f);
}

TEST_F(PartsTest, TheStuntDetectorScoresWithTheClassLevelTable) {
    FlatGround();
    // The detector is given no table object; it takes its drift rates from these static values.
    vehicle::StuntTable::driftScoreRateStatic = 1000;
    vehicle::StuntTable::driftConnectDelayStatic = 0.2f;
    vehicle::StuntTable::driftBoostAddStatic = 1;
    VehicleBody& car = Car("sedan");
    auto& detector = *car.GetComponent<vehicle::StuntDetector>();
    float points = 0;
    detector.stuntCompleted.Add([&](const std::string&, float p) { points = p; });
    // Emptied first, so that boost found at the end can only have come from the drift.
    car.GetEngine()->boost = 0;
    // Setting the velocity directly starts the slide at once, without a run-up or steering.
    car.GetComponent<Rigidbody>()->SetVelocity(car.Right() * 10.0f);  // sliding sideways
    bool sawText = false;
    // Stops as soon as the callback has stored a score, or after 100 steps if none comes.
    for (int i = 0; i < 100 && points == 0; ++i) {
        Steps(1);
        sawText = sawText || detector.stuntString.rfind("Drift ", 0) == 0;
    }
    EXPECT_TRUE(sawText);
    ASSERT_GT(points, 0.0f);
    EXPECT_FLOAT_EQ(detector.score, points);
    // At 1000 points a second, whole tens of points per step.
    EXPECT_FLOAT_EQ(std::fmod(points, 20.0f), 0.0f);
    EXPECT_GT(car.GetEngine()->boost, 0.0f) << "a finished drift fills the boost reserve";
    EXPECT_TRUE(detector.stuntString.empty());
}

TEST_F(PartsTest, ACarClonedFromATemplateDrivesOnItsOwn) {
    FlatGround();
    ASSERT_TRUE(vehicle::VehicleBuilder::RegisterTemplate("PlayerVehicles/RED", "sedan"));
    auto* prefab = Resources::Load<SceneObject>("PlayerVehicles/RED");
    ASSERT_NE(prefab, nullptr);
    // The object is named after the last part of its path.
    EXPECT_EQ(prefab->Name(), "RED");
    SceneObject& a = Instantiate(*prefab, Vector3{0, 0.2f, 0}, Quaternion::Identity);
    SceneObject& b = Instantiate(*prefab, Vector3{10, 0.2f, 0}, Quaternion::Identity);
    // Both clones need time to settle on their wheels before the grounded count means anything.
    Seconds(0.5f);
    auto& carA = *a.GetComponent<VehicleBody>();
    auto& carB = *b.GetComponent<VehicleBody>();
    EXPECT_EQ(carA.WheelCount(), 4);
    EXPECT_EQ(carA.GroundedWheelCount(), 4);
    // Only the first clone gets throttle. If cloning left the two sharing an engine, wheels or
    // inputs, the second would move as well.
    carA.SetAccel(1);
    Seconds(2);
    EXPECT_GT(carA.ForwardSpeed(), 5.0f);
    EXPECT_LT(carB.Speed(), 0.05f) << "the other clone was not driven";
    EXPECT_EQ(carB.GroundedWheelCount(), 4);
}

}  // namespace
