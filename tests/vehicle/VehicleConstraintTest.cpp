// The raycast wheels of engine/physics on plain bodies, without the vehicle components:
// suspension at rest, the friction curve, the centre-of-mass override, what the rays stand
// on, pushing a dynamic ground, sleeping, and refusing bad input.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleConstraint.h"
#include "tests/vehicle/VehicleTestSupport.h"

namespace {

using namespace engine;
using testing_support::VehicleFixture;

class VehicleConstraintTest : public VehicleFixture {
protected:
    static constexpr float kMass = 1000.0f;
    static constexpr float kSpring = 30000.0f;

    /// A 2 x 0.5 x 4 m box body of 1000 kg with four wheels at its bottom corners (the wheel
    /// rays start inside the box), standing at `position`.
    Rigidbody& Cart(Vector3 position) {
        SceneObject& o = SceneObject::Create("Cart");
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>().SetSize({2, 0.5f, 4});
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.SetMass(kMass);
        wheels = std::make_unique<VehicleConstraint>(rb);
        for (Vector3 p : {Vector3{-0.9f, -0.1f, 1.6f}, Vector3{0.9f, -0.1f, 1.6f}, Vector3{-0.9f, -0.1f, -1.6f},
                          Vector3{0.9f, -0.1f, -1.6f}}) {
            WheelSettings s;
            s.position = p;
            s.radius = 0.3f;
            s.suspension = {0.3f, kSpring, 3000.0f};
            wheels->AddWheel(s);
        }
        return rb;
    }

    std::unique_ptr<VehicleConstraint> wheels;
};

TEST_F(VehicleConstraintTest, ABodyRestsOnItsSpringsWithItsWeightSharedByTheWheels) {
    FlatGround(100);
    Rigidbody& rb = Cart({0, 0.7f, 0});
    Seconds(3);
    const float perWheel = kMass * 9.81f / 4;
    for (int i = 0; i < 4; ++i) {
        const WheelState& st = wheels->State(i);
        EXPECT_TRUE(st.grounded);
        EXPECT_NEAR(st.load, perWheel, perWheel * 0.03f) << i;
        // Each wheel's spring is solved on its own against the body, so the sag is off by
        // a centimetre or so where a corner's share of the mass differs from a quarter.
        EXPECT_NEAR(st.suspensionLength, 0.3f - perWheel / kSpring, 0.015f) << i;
        EXPECT_NEAR(st.point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(st.normal.y, 1.0f, 1e-4f);
        EXPECT_EQ(st.ground->Owner().Name(), "Ground");
    }
    EXPECT_EQ(wheels->GroundedCount(), 4);
    EXPECT_LT(rb.Velocity().Magnitude(), 0.01f) << "at rest the velocity reads zero";
}

TEST(WheelFrictionCurve, RisesToItsPeakThenFallsToTheSlidingGrip) {
    const WheelFrictionCurve c{0.2f, 1.0f, 0.8f, 0.6f, 1.5f};
    struct Point {
        float slip, grip;
    };
    for (Point p : {Point{0, 0}, Point{0.1f, 0.75f}, Point{0.2f, 1.5f}, Point{-0.2f, 1.5f}, Point{0.5f, 1.2f},
                    Point{0.8f, 0.9f}, Point{5.0f, 0.9f}})
        EXPECT_NEAR(c.Evaluate(p.slip), p.grip, 1e-5f) << p.slip;
}

TEST_F(VehicleConstraintTest, TheCentreOfMassStaysWhereItWasPutAndTheShapeStaysInPlace) {
    FlatGround(100);
    Rigidbody& rb = Cart({0, 3, 0});
    rb.SetUseGravity(false);
    Steps(1);
    EXPECT_NEAR(rb.CenterOfMass().y, 0.0f, 1e-5f);
    RaycastHit before;
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 1.5f}, Vector3::Down, &before));

    wheels->SetCenterOfMass({0, -0.2f, 0.5f});
    EXPECT_NEAR(rb.CenterOfMass().y, -0.2f, 1e-5f);
    EXPECT_NEAR(rb.CenterOfMass().z, 0.5f, 1e-5f);
    RaycastHit after;
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 1.5f}, Vector3::Down, &after));
    EXPECT_NEAR(after.point.y, before.point.y, 1e-4f) << "the box did not move";
    EXPECT_EQ(after.collider, before.collider);

    // A new collider rebuilds the body from its colliders; the next step puts it back.
    rb.Owner().AddComponent<BoxCollider>().SetCenter({0, 0.5f, 0});
    EXPECT_GT(rb.CenterOfMass().y, 0.0f);
    wheels->Refresh();
    EXPECT_NEAR(rb.CenterOfMass().y, -0.2f, 1e-5f);
    Steps(10);
    EXPECT_NEAR(rb.CenterOfMass().y, -0.2f, 1e-5f);
    EXPECT_NEAR(rb.Owner().GetTransform().Position().y, 3.0f, 1e-4f) << "no push from the change";
}

TEST_F(VehicleConstraintTest, WheelsStandOnlyOnWhatTheBodyCollidesWith) {
    SceneObject& ground = FlatGround(100);
    SceneObject& trigger = SceneObject::Create("Zone");
    trigger.GetTransform().SetPosition({0, 0.2f, 0});
    trigger.AddComponent<BoxCollider>().SetSize({10, 0.2f, 10});
    trigger.GetComponent<BoxCollider>()->SetTrigger(true);
    Cart({0, 0.7f, 0});
    Seconds(2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(wheels->State(i).grounded);
        EXPECT_EQ(wheels->State(i).ground->Owner().Name(), "Ground") << "through the trigger, not on its own box";
    }
    ground.SetLayer(5);
    physics->IgnoreLayerCollision(0, 5);
    Steps(1);
    EXPECT_EQ(wheels->GroundedCount(), 0);
}

TEST_F(VehicleConstraintTest, AWheelOnADynamicBodyPushesItAway) {
    // A floating plank under the cart, both without gravity: the springs push them apart with
    // equal and opposite momentum.
    SceneObject& plank = SceneObject::Create("Plank");
    plank.GetTransform().SetPosition({0, -0.05f, 0});
    plank.AddComponent<BoxCollider>().SetSize({6, 0.1f, 6});
    Rigidbody& plankBody = plank.AddComponent<Rigidbody>();
    plankBody.SetMass(500);
    plankBody.SetUseGravity(false);
    Rigidbody& cart = Cart({0, 0.6f, 0});
    cart.SetUseGravity(false);
    Steps(5);
    EXPECT_GT(wheels->GroundedCount(), 0);
    EXPECT_LT(plankBody.Velocity().y, -0.01f);
    EXPECT_GT(cart.Velocity().y, 0.0f);
    EXPECT_NEAR(cart.Velocity().y * kMass, -plankBody.Velocity().y * 500, 1.0f);
}

TEST_F(VehicleConstraintTest, ABodyAtRestSleepsUntilAWheelIsDriven) {
    FlatGround(100);
    Rigidbody& rb = Cart({0, 0.7f, 0});
    Seconds(5);
    ASSERT_TRUE(rb.IsSleeping());
    const Vector3 parked = rb.Owner().GetTransform().Position();
    Seconds(1);
    EXPECT_EQ(rb.Owner().GetTransform().Position(), parked);
    for (int i = 0; i < 4; ++i) wheels->SetInput(i, {200, 0, 0});
    Seconds(1);
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_GT(rb.Owner().GetTransform().Position().z, parked.z + 0.5f);
    EXPECT_GT(wheels->State(0).angularVelocity, 1.0f);
}

TEST_F(VehicleConstraintTest, BadSettingsAndInputsAreRefusedWithALogLine) {
    FlatGround(100);
    Cart({0, 0.7f, 0});
    WheelSettings bad;
    bad.radius = 0;
    const int index = wheels->AddWheel(bad);
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "radius must be positive"));
    EXPECT_GT(wheels->Settings(index).radius, 0.0f) << "kept a usable wheel";
    wheels->SetInput(0, {std::nanf(""), 0, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inputs must be finite"));
    EXPECT_EQ(wheels->Input(0).driveTorque, 0.0f);
    wheels->SetAntiRoll(0, 0, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "two different wheels"));
    wheels->SetCenterOfMass({0, std::nanf(""), 0});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "centre of mass must be finite"));
    Seconds(1);
    EXPECT_EQ(wheels->GroundedCount(), 5) << "the refused wheel stands as a default one";
}

}  // namespace
