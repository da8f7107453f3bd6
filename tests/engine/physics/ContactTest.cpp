// Trigger and collision callbacks: their sequence, the collision record, who receives them,
// and contacts ending when colliders leave the world mid-contact.

#include <algorithm>
#include <cmath>

#include "engine/core/Objects.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace engine;
using testing_support::ContactLog;
using testing_support::CubeMesh;

class ContactTest : public testing_support::PhysicsFixture {
protected:
    // A static 2 m trigger cube at the origin and a small weightless ball on its way through.
    SceneObject& Zone() {
        SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone.GetComponent<BoxCollider>()->SetTrigger(true);
        return zone;
    }
    SceneObject& Ball(Vector3 position, Vector3 velocity) {
        SceneObject& ball = Sphere("Ball", position, 0.25f, 1.0f);
        BodyOf(ball).SetUseGravity(false);
        BodyOf(ball).SetVelocity(velocity);
        return ball;
    }
};

TEST_F(ContactTest, BodyPassingThroughATriggerGivesEnterStaysExitOnBothSides) {
    auto& zoneLog = Zone().AddComponent<ContactLog>();
    auto& ballLog = Ball({-3, 0, 0}, {5, 0, 0}).AddComponent<ContactLog>();
    Steps(100);
    for (ContactLog* log : {&zoneLog, &ballLog}) {
        EXPECT_EQ(log->Sequence(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        // Overlapping from x = -1.25 to 1.25 at 0.1 m a step; stay also in the enter step.
        EXPECT_NEAR(log->Count("TriggerStay"), 25, 1);
        EXPECT_EQ(log->events[1].time, log->events[0].time);
        EXPECT_FLOAT_EQ(log->events[1].delta, kStep);  // the frame delta inside is the fixed step
    }
    EXPECT_EQ(zoneLog.events[0].other, "Ball");
    EXPECT_EQ(ballLog.events[0].other, "Zone");
}

TEST_F(ContactTest, HeadOnCollisionReportsImpulseAndClosingVelocity) {
    const float mass = 2.0f;
    SceneObject& a = Sphere("A", {-2, 0, 0}, 0.5f, mass);
    SceneObject& b = Sphere("B", {2, 0, 0}, 0.5f, mass);
    for (SceneObject* o : {&a, &b}) BodyOf(*o).SetUseGravity(false);
    BodyOf(a).SetVelocity({4, 0, 0});
    BodyOf(b).SetVelocity({-4, 0, 0});
    auto& logA = a.AddComponent<ContactLog>();
    auto& logB = b.AddComponent<ContactLog>();
    Steps(40);

    const auto* enter = logA.First("CollisionEnter");
    ASSERT_NE(enter, nullptr);
    const Collision& c = enter->collision;
    EXPECT_EQ(c.GetRigidbody(), &BodyOf(b));
    EXPECT_EQ(c.GetObject(), &b);
    EXPECT_NEAR(c.relativeVelocity.x, -8.0f, 0.05f);  // B approaching A at the closing speed
    EXPECT_NEAR(c.relativeVelocity.y, 0.0f, 1e-4f);
    ASSERT_GT(c.ContactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).normal.x, -1.0f, 1e-3f);  // out of B into A
    EXPECT_EQ(c.GetContact(0).thisCollider.Get(), a.GetComponent<Collider>());
    EXPECT_EQ(c.GetContact(0).otherCollider.Get(), b.GetComponent<Collider>());
    EXPECT_NEAR(c.GetContact(0).point.x, 0.0f, 0.15f);

    // Velocities read in the enter callback are after the solve, and the impulse is what
    // changed them in that step; bounce-free equal masses stop each other (m·Δv = 2 × 4).
    EXPECT_NEAR(c.impulse.x, mass * (enter->velocity.x - 4.0f), 1e-3f);
    EXPECT_NEAR(c.impulse.x, -mass * 4.0f, 0.1f * mass * 4.0f);
    const auto* enterB = logB.First("CollisionEnter");
    ASSERT_NE(enterB, nullptr);
    EXPECT_NEAR(enterB->collision.impulse.x, -c.impulse.x, 1e-4f);
    EXPECT_NEAR(enterB->collision.relativeVelocity.x, 8.0f, 0.05f);
}

TEST_F(ContactTest, ChildCollidersReportToTheirObjectAndTheBodysObject) {
    SceneObject& car = SceneObject::Create("Car");
    car.GetTransform().SetPosition({0, 2, 0});
    car.AddComponent<Rigidbody>();
    auto& carLog = car.AddComponent<ContactLog>();
    SceneObject& hull = SceneObject::Create("Hull", car);
    hull.AddComponent<BoxCollider>();
    auto& hullLog = hull.AddComponent<ContactLog>();
    SceneObject& sensor = SceneObject::Create("Sensor", car);
    sensor.GetTransform().SetLocalPosition({0, -1, 0});
    sensor.AddComponent<SphereCollider>().SetTrigger(true);
    auto& sensorLog = sensor.AddComponent<ContactLog>();
    auto& groundLog = Ground().AddComponent<ContactLog>();
    Steps(100);

    EXPECT_EQ(hullLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(carLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(sensorLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(carLog.Count("TriggerEnter"), 1);  // the body's object hears its child trigger too
    EXPECT_EQ(sensorLog.First("TriggerEnter")->other, "Ground");
    // The ground sees the car: collider "Hull", body and object of the car.
    const auto* seen = groundLog.First("CollisionEnter");
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->other, "Hull");
    EXPECT_EQ(seen->collision.GetObject(), &car);
    EXPECT_EQ(seen->collision.GetRigidbody(), car.GetComponent<Rigidbody>());
    // Its own trigger never reports the body it rides on.
    for (const auto& e : sensorLog.events) EXPECT_NE(e.other, "Hull");
}

TEST_F(ContactTest, BodyTeleportedJustOutOfATriggerGetsItsExitAtTheNextStep) {
    // A ball that came in from -x rests inside, asleep; moved just past the +x face (clear of
    // the zone, but with their bounding boxes still overlapping) it has left.
    SceneObject& zone = Zone();
    auto& zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& ball = Ball({-2, 0, 0}, {1, 0, 0});
    auto& ballLog = ball.AddComponent<ContactLog>();
    while (ball.GetTransform().Position().x < 0.6f) Steps(1);
    BodyOf(ball).SetVelocity(Vector3::Zero);
    Steps(200);
    ASSERT_TRUE(BodyOf(ball).IsSleeping());
    ASSERT_EQ(ballLog.Count("TriggerEnter"), 1);
    zoneLog.events.clear();
    ballLog.events.clear();

    ball.GetTransform().SetPosition({1.27f, 0, 0});
    Steps(1);
    for (ContactLog* log : {&zoneLog, &ballLog}) EXPECT_EQ(log->Sequence(), (std::vector<std::string>{"TriggerExit"}));
    Steps(20);
    EXPECT_EQ(ballLog.Count("TriggerStay"), 0);
    EXPECT_EQ(ballLog.Count("TriggerExit"), 1);
}

struct BodyGoneCase {
    const char* name;
    bool trigger;  // a ball resting in a trigger zone, else a box resting on the ground
    bool destroy;  // the Rigidbody is destroyed, else disabled (and enabled again after)
};

class BodyGoneTest : public testing_support::PhysicsFixture, public ::testing::WithParamInterface<BodyGoneCase> {};

TEST_P(BodyGoneTest, ACollidersBodyRemovedMidContactEndsItWithAnExitInTheNextStep) {
    // The collider stays in the world, now static: a static pair never touches, so the
    // contact has ended, and both sides hear it, once.
    const BodyGoneCase& c = GetParam();
    SceneObject& other = c.trigger ? Box("Zone", {0, 0, 0}, {2, 2, 2}) : Ground();
    other.GetComponent<BoxCollider>()->SetTrigger(c.trigger);
    SceneObject& box = Box("Box", {0, c.trigger ? 0.0f : 0.25f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    BodyOf(box).SetUseGravity(!c.trigger);
    BodyOf(box).SetSleepThreshold(0);
    auto& otherLog = other.AddComponent<ContactLog>();
    auto& boxLog = box.AddComponent<ContactLog>();
    Steps(5);
    const std::string kind = c.trigger ? "Trigger" : "Collision";
    ASSERT_EQ(boxLog.Count(kind + "Enter"), 1);
    otherLog.events.clear();
    boxLog.events.clear();

    if (c.destroy)
        DestroyImmediate(BodyOf(box));
    else
        BodyOf(box).SetEnabled(false);
    Steps(1);
    for (ContactLog* log : {&otherLog, &boxLog}) EXPECT_EQ(log->Sequence(), (std::vector<std::string>{kind + "Exit"}));
    Steps(10);
    for (ContactLog* log : {&otherLog, &boxLog}) EXPECT_EQ(log->Count(kind + "Exit"), 1);
    EXPECT_EQ(boxLog.Count(kind + "Stay"), 0);
    if (c.destroy) return;

    otherLog.events.clear();
    boxLog.events.clear();
    BodyOf(box).SetEnabled(true);
    Steps(2);
    EXPECT_EQ(boxLog.Count(kind + "Enter"), 1) << "a new contact";
}

INSTANTIATE_TEST_SUITE_P(Kinds, BodyGoneTest,
                         ::testing::Values(BodyGoneCase{"TriggerBodyDisabled", true, false},
                                           BodyGoneCase{"TriggerBodyDestroyed", true, true},
                                           BodyGoneCase{"CollisionBodyDisabled", false, false},
                                           BodyGoneCase{"CollisionBodyDestroyed", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    char shape;  // 's'phere, 'c'apsule along y, 'b'ox turned about two axes, 'm'esh (convex cube)
    float speed;
};

class LeaveTest : public testing_support::PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, ABodyLeavingATriggerStopsStayingInTheStepItLeaves) {
    const LeaveCase& c = GetParam();
    Box("Zone", {0, 0, 0}, {2, 2, 2}).GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject& body = SceneObject::Create("Body");
    switch (c.shape) {
        case 's': body.AddComponent<SphereCollider>().SetRadius(0.25f); break;
        case 'c': {
            auto& capsule = body.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.25f);
            capsule.SetHeight(1.0f);
            break;
        }
        case 'b':
            body.GetTransform().SetRotation(Quaternion::Euler(0, 30, 20));
            body.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
            break;
        case 'm': {
            auto& mesh = body.AddComponent<MeshCollider>();
            mesh.SetConvex(true);
            mesh.SetSharedMesh(&CubeMesh(0.25f));
            break;
        }
    }
    Rigidbody& rb = body.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity({c.speed, 0, 0});
    auto& log = body.AddComponent<ContactLog>();
    // Contacts are those of the pose a step starts from, so the step that carries the body
    // out still stays; from the next one on nothing does, and that one exits.
    int staysOutside = 0;
    bool wasOutside = false;
    for (int i = 0; i < 600 && body.GetTransform().Position().x < 3; ++i) {
        const size_t before = log.events.size();
        Steps(1);
        for (size_t k = before; k < log.events.size(); ++k)
            if (wasOutside && log.events[k].hook == "TriggerStay") ++staysOutside;
        wasOutside = body.GetComponent<Collider>()->GetBounds().Min().x > 1.0f;
    }
    EXPECT_EQ(staysOutside, 0);
    EXPECT_EQ(log.Sequence(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LeaveTest,
    ::testing::Values(LeaveCase{"SlowSphere", 's', 0.2f}, LeaveCase{"Sphere", 's', 1.0f},
                      LeaveCase{"SlowCapsule", 'c', 0.2f}, LeaveCase{"TurnedBox", 'b', 1.0f},
                      LeaveCase{"ConvexMesh", 'm', 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ToggleCase {
    const char* name;
    bool trigger;
};

class ToggleTest : public testing_support::PhysicsFixture, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, TogglingAColliderRemovesAndRestoresItsContacts) {
    // A box resting on the ground, or a weightless box inside a trigger zone.
    SceneObject& floor = Ground();
    floor.GetComponent<BoxCollider>()->SetTrigger(GetParam().trigger);
    SceneObject& box = Box("Box", {0, GetParam().trigger ? 0.0f : 0.5f, 0}, Vector3::One, 1.0f);
    BodyOf(box).SetUseGravity(!GetParam().trigger);
    BodyOf(box).SetSleepThreshold(0);
    auto& log = box.AddComponent<ContactLog>();
    const std::string stay = GetParam().trigger ? "TriggerStay" : "CollisionStay";
    const std::string enter = GetParam().trigger ? "TriggerEnter" : "CollisionEnter";
    Steps(10);
    ASSERT_GT(log.Count(stay), 0);
    auto& collider = *floor.GetComponent<BoxCollider>();

    collider.SetEnabled(false);
    RaycastHit hit;  // from below, only the box is left to hit
    ASSERT_TRUE(Physics::Raycast({0, -5, 0}, Vector3::Up, &hit));
    EXPECT_EQ(hit.GetObject(), &box);
    log.events.clear();
    Steps(1);
    EXPECT_TRUE(log.events.empty());  // gone at once, and silently: no exit

    collider.SetEnabled(true);
    Steps(3);
    EXPECT_EQ(log.Count(enter), 1);
    EXPECT_GT(log.Count(stay), 0);
    EXPECT_EQ(log.Count(GetParam().trigger ? "TriggerExit" : "CollisionExit"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ToggleTest,
                         ::testing::Values(ToggleCase{"Collision", false}, ToggleCase{"Trigger", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, DeactivatedMidContactEndsSilentlyAndEntersAgainWhenBack) {
    SceneObject& zone = Zone();
    auto& zoneLog = zone.AddComponent<ContactLog>();
    SceneObject& ball = Ball({0, 0, 0}, Vector3::Zero);
    auto& ballLog = ball.AddComponent<ContactLog>();
    Steps(3);
    ASSERT_EQ(zoneLog.Count("TriggerEnter"), 1);

    ball.SetActive(false);
    zoneLog.events.clear();
    ballLog.events.clear();
    Steps(5);
    EXPECT_TRUE(zoneLog.events.empty());
    EXPECT_TRUE(ballLog.events.empty());
    EXPECT_TRUE(physics->OverlapSphere({0, 0, 0}, 0.1f, kAllLayers, QueryTriggerInteraction::Ignore).empty());

    ball.SetActive(true);
    Steps(1);
    EXPECT_EQ(zoneLog.Sequence(), (std::vector<std::string>{"TriggerEnter", "TriggerStay"}));
    EXPECT_EQ(ballLog.Sequence(), (std::vector<std::string>{"TriggerEnter", "TriggerStay"}));
}

TEST_F(ContactTest, SleepingBodyKeepsItsContactWithoutStaysUntilWoken) {
    Ground();
    SceneObject& box = Box("Box", {0, 0.5f, 0}, Vector3::One, 1.0f);
    auto& log = box.AddComponent<ContactLog>();
    Steps(250);
    ASSERT_TRUE(BodyOf(box).IsSleeping());
    log.events.clear();
    Steps(10);
    EXPECT_TRUE(log.events.empty());
    BodyOf(box).WakeUp();
    Steps(1);
    EXPECT_EQ(log.Sequence(), (std::vector<std::string>{"CollisionStay"}));  // the same contact, no new enter
}

struct MaterialCase {
    const char* name;
    PhysicsMaterial ground;
    PhysicsMaterial body;
    float minSlide, maxSlide;  // metres a box launched at 5 m/s travels
    float minBounce;           // highest rebound of a ball dropped from 2 m (0: none expected)
};

class MaterialTest : public testing_support::PhysicsFixture, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialTest, FrictionAndBouncinessCombineAsAsked) {
    const MaterialCase& c = GetParam();
    Ground().GetComponent<BoxCollider>()->SetMaterial(c.ground);
    SceneObject& box = Box("Slider", {0, 0.5f, 0}, Vector3::One, 1.0f);
    box.GetComponent<BoxCollider>()->SetMaterial(c.body);
    BodyOf(box).SetVelocity({5, 0, 0});
    SceneObject& ball = Sphere("Ball", {0, 2.5f, 10}, 0.5f, 1.0f);
    ball.GetComponent<SphereCollider>()->SetMaterial(c.body);
    float top = 0;
    bool bounced = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        const float y = ball.GetTransform().Position().y - 0.5f;
        bounced = bounced || BodyOf(ball).Velocity().y > 0.5f;
        if (bounced) top = std::max(top, y);
    }
    const float slide = box.GetTransform().Position().x;
    EXPECT_GE(slide, c.minSlide);
    EXPECT_LE(slide, c.maxSlide);
    if (c.minBounce > 0)
        EXPECT_GT(top, c.minBounce);
    else
        EXPECT_LT(top, 0.05f);
}

PhysicsMaterial Surface(float friction, float bounciness, PhysicsCombine rule = PhysicsCombine::Average) {
    PhysicsMaterial m;
    m.friction = friction;
    m.bounciness = bounciness;
    m.frictionCombine = m.bounceCombine = rule;
    return m;
}

// Stopping distance under friction μ: v² / (2 μ g) = 25 / (19.62 μ).
INSTANTIATE_TEST_SUITE_P(
    Surfaces, MaterialTest,
    ::testing::Values(MaterialCase{"Defaults", {}, {}, 1.8f, 2.6f, 0},  // μ 0.6: 2.1 m
                      MaterialCase{"IceOnRubberByMinimum", Surface(1, 0), Surface(0, 0, PhysicsCombine::Minimum), 9.0f,
                                   11.0f, 0},
                      MaterialCase{"RubberByMaximum", Surface(0, 0), Surface(0.8f, 0.8f, PhysicsCombine::Maximum), 1.3f,
                                   1.9f, 1.0f},  // μ 0.8: 1.6 m; bounce 0.8: up to 1.28 m
                      MaterialCase{"BounceAveraged", Surface(0.6f, 0), Surface(0.6f, 0.8f), 1.8f, 2.6f, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroys its own object from inside a physics callback.
class SelfDestruct : public Component {
public:
    bool immediate = true;
    void OnCollisionStay(const Collision&) override {
        if (immediate)
            DestroyImmediate(Owner());
        else
            Destroy(Owner());
    }
};

TEST_F(ContactTest, BodyDestroyedInACallbackLeavesTheWorldAndIsNeverReportedAgain) {
    for (bool immediate : {true, false}) {
        SceneObject& floor = Box("Floor" + std::to_string(immediate), {immediate ? 0.0f : 5.0f, -0.5f, 0}, {2, 1, 2});
        auto& floorLog = floor.AddComponent<ContactLog>();
        SceneObject& box = Box("Box", {immediate ? 0.0f : 5.0f, 0.5f, 0}, Vector3::One, 1.0f);
        box.AddComponent<SelfDestruct>().immediate = immediate;
        Ref<SceneObject> boxRef(box);
        const int bodies = physics->BodyCount();
        Steps(2);
        EXPECT_FALSE(boxRef);
        EXPECT_EQ(physics->BodyCount(), bodies - 1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({immediate ? 0.0f : 5.0f, 5, 0}, Vector3::Down, &hit));
        EXPECT_EQ(hit.GetObject(), &floor);
        const int seen = static_cast<int>(floorLog.events.size());
        Steps(5);
        EXPECT_EQ(static_cast<int>(floorLog.events.size()), seen) << "a destroyed body was reported";
    }
}

TEST_F(ContactTest, IgnoredLayerPairsPassThroughEachOther) {
    ASSERT_TRUE(Layers::SetLayerName(9, "Fracture"));
    const int fracture = Layers::NameToLayer("Fracture");
    Ground();
    SceneObject& chunk = Box("Chunk", {0, 2, 0}, Vector3::One, 1.0f);
    chunk.SetLayer(fracture);
    Physics::IgnoreLayerCollision(fracture, Layers::kDefault);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::kDefault, fracture));
    Steps(50);
    EXPECT_LT(chunk.GetTransform().Position().y, -1.0f);

    chunk.GetTransform().SetPosition({0, 2, 0});
    BodyOf(chunk).SetVelocity(Vector3::Zero);
    chunk.SetLayer(Layers::kDefault);
    Steps(80);
    EXPECT_NEAR(chunk.GetTransform().Position().y, 0.5f, 0.05f);
}

}  // namespace
