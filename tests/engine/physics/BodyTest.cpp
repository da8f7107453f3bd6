// Bodies: gravity, forces, constraints, kinematic pushing, teleports, centre of mass and
// clones, each on real Bullet.

#include <cmath>

#include "engine/core/AssetStore.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletInterop.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace engine;
using testing_support::ContactLog;
using testing_support::CubeMesh;

class BodyTest : public testing_support::PhysicsFixture {};

// A 40 by 40 m square at height 0, made of two triangles. Both are wound so that the cross product
// of their edges, taken in index order, points up; swapping two indices would turn that face
// downwards. The current engine's asset store creates the mesh, and callers get a reference.
Mesh& FloorMesh() {
    Mesh& m = Engine::Current().Assets().Create<Mesh>("Floor");
    m.SetVertices({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}});
    m.SetIndexBuffer({0, 2, 1, 0, 3, 2});
    m.SetSubMeshCount(1);
    // The only submesh starts at index 0 and covers all six indices.
    m.SetSubMesh(0, {0, 6});
    m.RecalculateBounds();
    return m;
}

struct DropCase {
    const char* name;
    bool meshFloor;  // static triangle mesh instead of a box
    char shape;      // 'b'ox, 's'phere, 'c'apsule (all with their lowest point 5 m up)
    // Height of the body's centre when it rests on the ground, which is also the distance from its
    // centre to its lowest point.
    float restHeight;
};

class DropTest : public testing_support::PhysicsFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, BodyDroppedFromFiveMetresLandsWhenFreeFallPredicts) {
    const DropCase& c = GetParam();
    if (c.meshFloor)
        SceneObject::Create("Ground").AddComponent<MeshCollider>().SetSharedMesh(&FloorMesh());
    else
        Ground();
    SceneObject& body = SceneObject::Create("Body");
    // Adding restHeight puts the lowest point, not the centre, 5 m up, so all shapes fall the same
    // distance.
    body.GetTransform().SetPosition({0, 5 + c.restHeight, 0});
    if (c.shape == 'b') body.AddComponent<BoxCollider>();
    if (c.shape == 's') body.AddComponent<SphereCollider>();
    if (c.shape == 'c') body.AddComponent<CapsuleCollider>();  // 2 m tall, radius 0.5
    body.AddComponent<Rigidbody>();
    auto& log = body.AddComponent<ContactLog>();
    // At 0.02 s a step, 90 steps are 1.8 s: about 1 s of falling, and the rest to settle before
    // the height is checked.
    Steps(90);
    const auto* landing = log.First("CollisionEnter");
    ASSERT_NE(landing, nullptr);
    // Free fall over 5 m takes sqrt(10 / 9.81), about 1.01 s. Contacts are found only at whole
    // steps, so the time may be off by one step.
    EXPECT_NEAR(landing->time, std::sqrt(2.0 * 5.0 / 9.81), kStep);
    EXPECT_EQ(landing->other, "Ground");
    EXPECT_NEAR(body.GetTransform().Position().y, c.restHeight, 0.05f);  // resting on the ground
}

INSTANTIATE_TEST_SUITE_P(Shapes, DropTest,
                         ::testing::Values(DropCase{"BoxOnBox", false, 'b', 0.5f},
                                           DropCase{"SphereOnMesh", true, 's', 0.5f},
                                           DropCase{"CapsuleOnMesh", true, 'c', 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 10 units on 2 kg and a step of 0.02 s, Force gives 10 / 2 * 0.02 = 0.1 m/s and
// Acceleration, which ignores the mass, 0.2. Impulse gives 10 / 2 = 5 with no time factor, and
// VelocityChange gives the full 10.
struct ForceCase {
    ForceMode mode;
    float expectedVelocity;  // m/s after one step for 10 units on 2 kg
};

class ForceModeTest : public testing_support::PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ForceModesChangeVelocityByTheirUnits) {
    SceneObject& o = Box("Box", {0, 0, 0}, Vector3::One, 2.0f);
    Rigidbody& rb = BodyOf(o);
    rb.SetUseGravity(false);
    rb.AddForce({10, 0, 0}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb.Velocity().x, GetParam().expectedVelocity, 1e-4f);
    // The new velocity already moves the body within the same step, so one step covers velocity
    // times step length. Integrating the position first would leave the box at 0.
    EXPECT_NEAR(o.GetTransform().Position().x, GetParam().expectedVelocity * kStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(BodyTest, FrozenRotationStaysFrozenUnderTorqueWhileTheBodyStillMoves) {
    SceneObject& o = Box("Box", {0, 10, 0}, Vector3::One, 1.0f);
    Rigidbody& rb = BodyOf(o);
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX);
    auto& push = o.AddComponent<ConstantForce>();
    push.torque = {50, 20, -30};
    push.force = {100, 0, 0};
    // The point lies (1, 0.5, 0) from the centre, so the impulse carries an angular part of (100,
    // -200, 0) that the frozen rotation has to swallow.
    rb.AddForceAtPosition({0, 0, 200}, {1, 10.5f, 0}, ForceMode::Impulse);  // would spin it
    Steps(50);
    // These checks are exact on purpose: a frozen axis must not drift at all, not even by
    // rounding.
    EXPECT_EQ(o.GetTransform().Rotation(), Quaternion::Identity);
    EXPECT_EQ(rb.AngularVelocity(), Vector3::Zero);
    EXPECT_EQ(o.GetTransform().Position().x, 0.0f);
    // The impulse gives the 1 kg box about 200 m/s along z, and one second of gravity takes it
    // roughly 5 m down, so both limits are passed by a wide margin.
    EXPECT_GT(o.GetTransform().Position().z, 10.0f);  // the free axes still move
    EXPECT_LT(o.GetTransform().Position().y, 9.0f);
}

TEST_F(BodyTest, KinematicBodyMovedByScriptPushesADynamicOne) {
    Ground();
    SceneObject& pushed = Box("Pushed", {0, 0.5f, 0}, Vector3::One, 1.0f);
    SceneObject& pusher = Box("Pusher", {-2, 0.5f, 0}, Vector3::One, 1.0f);
    BodyOf(pusher).SetKinematic(true);
    // Sixty moves of 0.05 m carry the pusher from -2 to 1. The cubes touch once its centre reaches
    // -1, after about 20 moves.
    for (int i = 0; i < 60; ++i) {
        pusher.GetTransform().Translate({0.05f, 0, 0}, Transform::Space::World);
        Steps(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 1.0f, 1e-4f);  // nothing moves a kinematic body
    // The pusher's front face ends at 1 + 0.5 = 1.5. A cube merely touching it would have its
    // centre at 2, so a centre beyond 1.5 rules out that the pusher went through.
    EXPECT_GT(pushed.GetTransform().Position().x, 1.5f);           // kept ahead of the pusher
    EXPECT_NEAR(pushed.GetTransform().Position().y, 0.5f, 0.1f);
}

TEST_F(BodyTest, TransformSetByCodeTeleportsTheBodyAtTheNextStep) {
    SceneObject& o = Box("Box", {0, 0, 0}, Vector3::One, 1.0f);
    Rigidbody& rb = BodyOf(o);
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    Steps(10);
    o.GetTransform().SetPositionAndRotation({5, 6, 7}, Quaternion::Euler(0, 90, 0));
    Steps(1);
    // The step after the teleport still moves the body by 1 m/s times one step, so the new
    // position is taken over before the simulation runs.
    EXPECT_NEAR(o.GetTransform().Position().x, 5.0f + kStep, 1e-4f);  // the velocity is kept
    EXPECT_NEAR(o.GetTransform().Position().y, 6.0f, 1e-4f);
    EXPECT_NEAR(o.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(BodyTest, BodiesBelowAMovingBodyFollowItWhileNothingElseMoves) {
    // Only the physics writes transforms here: the falling body's writes move the transforms
    // below it, a kinematic body (which the physics never writes) and a resting one.
    SceneObject& falling = Box("Falling", {0, 100, 0}, Vector3::One, 1.0f);
    SceneObject& carried = Box("Carried", {3, 100, 0}, Vector3::One, 1.0f);
    BodyOf(carried).SetKinematic(true);
    SceneObject& asleep = Box("Asleep", {0, 0.5f, 5}, Vector3::One, 1.0f);
    Ground();
    // In 150 steps, or 3 s, the falling box drops about 44 m of its 100, so it is still in the air
    // when the others are attached to it.
    Steps(150);  // the lone box rests and sleeps; the other still falls
    ASSERT_TRUE(BodyOf(asleep).IsSleeping());
    carried.SetParent(&falling);
    asleep.SetParent(&falling);
    Steps(1);
    const float before = falling.GetTransform().Position().y;
    // The box falls at about 29 m/s by now, so five more steps give a drop of roughly 3 m, enough
    // to expose a body that was left behind.
    Steps(5);
    const float drop = before - falling.GetTransform().Position().y;
    ASSERT_GT(drop, 0.1f);
    physics->SyncTransforms();  // the kinematic body follows at each sync
    // Compares the height inside Bullet with the transform's height. A body that missed its
    // parent's movement would still report its old place.
    for (SceneObject* o : {&carried, &asleep})
        EXPECT_NEAR(bullet::Body(BodyOf(*o))->getCenterOfMassPosition().y(), o->GetTransform().Position().y, 1e-3f)
            << o->Name();
}

TEST_F(BodyTest, TimeScaleZeroStopsSimulationAndCallbacks) {
    Ground();
    SceneObject& box = Box("Box", {0, 3, 0}, Vector3::One, 1.0f);
    auto& log = box.AddComponent<ContactLog>();
    // Five steps are 0.1 s, while the 2.5 m down to the ground take about 0.7 s. The box is
    // therefore in mid-fall when time stops, with no contact logged so far.
    Steps(5);
    const float y = box.GetTransform().Position().y;
    Time::SetTimeScale(0);
    Advance(3.0f);
    // Exact equality, because a single simulated step would already change the height.
    EXPECT_EQ(box.GetTransform().Position().y, y);
    EXPECT_TRUE(log.events.empty());
    Time::SetTimeScale(1);
    Advance(2.0f);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
}

TEST_F(BodyTest, CentreOfMassFollowsTheCollidersByVolume) {
    SceneObject& root = SceneObject::Create("Root");
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    SceneObject& left = SceneObject::Create("Left", root);
    left.GetTransform().SetLocalPosition({-1, 0, 0});
    left.AddComponent<BoxCollider>();  // 1 m³
    SceneObject& right = SceneObject::Create("Right", root);
    right.GetTransform().SetLocalPosition({2, 0, 0});
    right.AddComponent<BoxCollider>().SetSize({2, 1, 1});  // 2 m³
    // Each collider weighs in by its volume: (-1 * 1 + 2 * 2) / 3 = 1.
    EXPECT_NEAR(rb.CenterOfMass().x, (-1.0f * 1 + 2.0f * 2) / 3.0f, 1e-4f);

    // An inactive collider drops out of the distribution, which leaves only the left box at -1.
    right.SetActive(false);
    EXPECT_NEAR(rb.CenterOfMass().x, -1.0f, 1e-4f);
    root.GetTransform().SetPosition({10, 0, 0});
    // The local centre of -1 is carried along by the object: 10 - 1 = 9.
    EXPECT_NEAR(rb.WorldCenterOfMass().x, 9.0f, 1e-4f);
    // The body turns about its centre of mass, not about its object's origin.
    rb.SetUseGravity(false);
    rb.SetAngularVelocity({0, 3, 0});
    // Twenty steps at 3 rad/s turn the body by about 1.2 rad. Turning about the object's origin
    // instead would swing the centre from x = 9 to about 9.6.
    Steps(20);
    EXPECT_NEAR(rb.WorldCenterOfMass().x, 9.0f, 1e-3f);
    EXPECT_NEAR(rb.WorldCenterOfMass().z, 0.0f, 1e-3f);
}

TEST_F(BodyTest, ASetCentreOfMassStaysThroughColliderChangesUntilReset) {
    SceneObject& o = Box("Box", {0, 3, 0}, {2, 1, 2}, 1.0f);
    Rigidbody& rb = BodyOf(o);
    rb.SetUseGravity(false);
    RaycastHit before;
    // This ray records the height of the box's top, to be compared once the centre has moved.
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 0.5f}, Vector3::Down, &before));

    rb.SetCenterOfMass({0.5f, -0.5f, 0});
    EXPECT_TRUE(rb.HasCustomCenterOfMass());
    EXPECT_NEAR(rb.CenterOfMass().x, 0.5f, 1e-5f);
    EXPECT_NEAR(rb.CenterOfMass().y, -0.5f, 1e-5f);
    EXPECT_NEAR(rb.WorldCenterOfMass().y, 2.5f, 1e-5f);
    RaycastHit after;
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 0.5f}, Vector3::Down, &after));
    // Bullet keeps a body's origin at its centre of mass, so moving the centre means shifting the
    // shape the opposite way. The same ray hitting at the same height shows that the two shifts
    // cancel out.
    EXPECT_NEAR(after.point.y, before.point.y, 1e-4f) << "the shape stays where it was";

    // A new collider rebuilds the mass distribution; the point stays.
    SceneObject& roof = SceneObject::Create("Roof", o);
    // Without a set centre, this collider above the box would pull the centre of mass upwards.
    roof.GetTransform().SetLocalPosition({0, 1, 0});
    roof.AddComponent<BoxCollider>();
    EXPECT_NEAR(rb.CenterOfMass().y, -0.5f, 1e-5f);
    // Kept out of the world, applied again on the way back, and copied.
    rb.SetEnabled(false);
    EXPECT_NEAR(rb.CenterOfMass().x, 0.5f, 1e-5f);
    rb.SetEnabled(true);
    EXPECT_NEAR(rb.CenterOfMass().x, 0.5f, 1e-5f);
    SceneObject& copy = Instantiate(o, {10, 3, 0}, Quaternion::Identity);
    EXPECT_NEAR(BodyOf(copy).CenterOfMass().y, -0.5f, 1e-5f);

    rb.ResetCenterOfMass();
    EXPECT_FALSE(rb.HasCustomCenterOfMass());
    EXPECT_NEAR(rb.CenterOfMass().x, 0.0f, 1e-5f);
    EXPECT_GT(rb.CenterOfMass().y, 0.0f) << "back to the colliders' centre, the roof pulling it up";

    // A refused value must leave the state as it was: one log line, and the body does not count as
    // having a custom centre.
    rb.SetCenterOfMass({0, std::nanf(""), 0});
    EXPECT_EQ(log.Count("centre of mass must be finite"), 1);
    EXPECT_FALSE(rb.HasCustomCenterOfMass());
}

TEST_F(BodyTest, ABodyTurnsAboutItsSetCentreOfMassWithTheParallelAxisInertia) {
    // A 1 kg unit cube: 1/6 kg·m² about its centre, 1/6 + 1 · 0.5² about a point 0.5 m below.
    SceneObject& o = Box("Box", {0, 5, 0}, Vector3::One, 1.0f);
    Rigidbody& rb = BodyOf(o);
    rb.SetUseGravity(false);
    // Without drag the spin keeps its speed, so the angle reached below can be predicted.
    rb.SetAngularDrag(0);
    rb.SetCenterOfMass({0, -0.5f, 0});
    rb.AddTorque({1, 0, 0}, ForceMode::Impulse);
    // The inertia is 1/6 + 1/4 = 0.4167 kg·m², so a unit impulse gives 2.4 rad/s. With the inertia
    // about the cube's own centre it would be 6. No step is needed, as an impulse changes the
    // velocity at once.
    EXPECT_NEAR(rb.AngularVelocity().x, 1.0f / (1.0f / 6 + 0.25f), 1e-3f);
    const Vector3 pivot = rb.WorldCenterOfMass();
    Steps(25);
    EXPECT_NEAR((rb.WorldCenterOfMass() - pivot).Magnitude(), 0.0f, 1e-3f) << "it spins about that point";
    // In 0.5 s the body turns by 1.2 rad, which swings the origin, 0.5 m from the pivot, by about
    // 0.5 * sin(1.2) = 0.47 m along z.
    EXPECT_GT(std::fabs(o.GetTransform().Position().z), 0.1f) << "so the object's own origin swings round it";
}

TEST_F(BodyTest, CloneOfAMeshBodySimulatesOnItsOwn) {
    Ground();
    // A template the way the fragmenter builds one: a convex mesh collider without a mesh yet.
    SceneObject& original = SceneObject::Create("Fragment");
    original.GetTransform().SetPosition({0, 3, 0});
    auto& collider = original.AddComponent<MeshCollider>();
    collider.SetConvex(true);
    Rigidbody& body = original.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    // With no mesh there is no shape to simulate, so the collider stays out of the physics world
    // until it gets one.
    EXPECT_FALSE(collider.InWorld());

    SceneObject& clone = Instantiate(original, {3, 3, 0}, Quaternion::Identity);
    // Giving the mesh and the dynamic state to the clone alone checks that it has its own collider
    // and body, not the template's.
    clone.GetComponent<MeshCollider>()->SetSharedMesh(&CubeMesh(0.5f));
    BodyOf(clone).SetKinematic(false);
    auto& log = clone.AddComponent<ContactLog>();
    DestroyImmediate(original);
    // The template is gone without a frame passing, and the one body left is the clone's.
    EXPECT_EQ(physics->BodyCount(), 1);

    // The fall from 3 to 0.5 m takes about 0.7 s, and 60 steps give 1.2 s, so the clone has time
    // to settle.
    Steps(60);
    EXPECT_EQ(log.Count("CollisionEnter"), 1);
    EXPECT_NEAR(clone.GetTransform().Position().y, 0.5f, 0.06f);  // the hull surface sits on the mesh
    EXPECT_NEAR(clone.GetTransform().Position().x, 3.0f, 0.05f);
}

TEST_F(BodyTest, NonFiniteOrNegativeInputIsRefusedWithALogLine) {
    SceneObject& o = Box("Box", {0, 0, 0}, Vector3::One, 2.0f);
    Rigidbody& rb = BodyOf(o);
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    // A NaN let in here would spread to the position at the next step and stay there, so it has to
    // be refused on entry.
    rb.SetVelocity({std::nanf(""), 0, 0});
    rb.AddForce({Mathf::Infinity, 0, 0}, ForceMode::Impulse);
    rb.SetMass(-1);
    rb.SetDrag(-3);
    EXPECT_EQ(rb.Velocity(), Vector3(1, 0, 0));
    EXPECT_EQ(rb.Mass(), 2.0f);
    EXPECT_EQ(rb.Drag(), 0.0f);
    // The two entries come from the NaN velocity and the infinite force. The negative mass and
    // drag also leave the old values in place but do not add to this count.
    EXPECT_EQ(log.Count("must be finite"), 2);
    Steps(5);
    EXPECT_NEAR(o.GetTransform().Position().x, 5 * kStep, 1e-4f);  // the simulation is unharmed
}

TEST_F(BodyTest, BulletInteropLeadsToTheBulletBodyAndBack) {
    SceneObject& o = Box("Box", {0, 2, 0}, Vector3::One, 1.0f);
    Rigidbody& rb = BodyOf(o);
    btRigidBody* body = bullet::Body(rb);
    ASSERT_NE(body, nullptr);
    // The lookup works in both directions, so a Bullet body met in a callback or query can be
    // traced to its engine components.
    EXPECT_EQ(bullet::RigidbodyOf(body), &rb);
    EXPECT_EQ(bullet::ColliderOf(body), o.GetComponent<BoxCollider>());
    EXPECT_EQ(bullet::World(*physics).getNumCollisionObjects(), 1);
    // The box's centre of mass coincides with the object's origin, so the offset between the two
    // frames is zero.
    EXPECT_TRUE(bullet::CenterOfMassFrame(rb).getOrigin().isZero());
    // Disabling takes the body out of the simulation, and the lookup then returns null, which
    // callers have to expect.
    rb.SetEnabled(false);
    EXPECT_EQ(bullet::Body(rb), nullptr);
}

// Builds on the plain engine fixture, not the physics one, so no physics module is present.
class NoPhysicsTest : public testing_support::EngineFixture {};

TEST_F(NoPhysicsTest, ComponentsWithoutThePhysicsModuleLogOnceAndDoNothing) {
    SceneObject& o = SceneObject::Create("Box");
    o.AddComponent<BoxCollider>();
    o.AddComponent<Rigidbody>().SetVelocity({1, 0, 0});
    SceneObject::Create("Other").AddComponent<SphereCollider>();
    Step(10);
    // Three components on two objects and ten frames give a single line, so the message is not
    // repeated per component or per frame.
    EXPECT_EQ(log.Count("physics module"), 1);
    EXPECT_EQ(o.GetTransform().Position(), Vector3::Zero);
    // Queries without the module report no hit and do not fail.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, Vector3::Down));
}

}  // namespace
