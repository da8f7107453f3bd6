// Joint-based chunk destruction: the joint graph built at start-up, the force estimate of a
// hit, breaking while the contact lasts, pushes only near the contacts, the hitting body's
// kept velocity, chunks breaking off, and broken joints reported to the chunks.

#include <gtest/gtest.h>

#include <cmath>

#include "destruction/components/ChunkInfo.h"
#include "destruction/components/ChunkRuntimeInfo.h"
#include "destruction/components/FractureObject.h"
#include "destruction/components/JointMonitor.h"
#include "destruction/components/RotationBounds.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/destruction/components/DestructionTestSupport.h"

namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

// Tests here build a prop with Prop and usually take one step so that the chunks get their bodies
// and joints. They then either start the fracture through a collision or call ActivateFracture by
// hand. The joint graph can be inspected only after that first step.
class ChunkTest : public destruction_test::DestructionFixture {
protected:
    // Index 8 keeps the named layer apart from layer 0, where the tests expect a chunk to be once
    // it has broken off.
    ChunkTest() { engine::Layers::SetLayerName(8, "Fracture"); }

    // An intact prop covering the unit chunks centred at `centres` (local to the prop).
    FractureObject& Prop(const std::vector<Vector3>& centres, Vector3 at, float jointBreakForce) {
        // The bounds start inverted, so the first centre replaces both corners. For centres -1, 0
        // and 1 along x they end at (-1.5, -0.5, -0.5) and (1.5, 0.5, 0.5), a 3 x 1 x 1 box around
        // the origin. An empty list would leave the box inverted, so pass at least one centre.
        Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (const Vector3& c : centres) {
            lo = Vector3::Min(lo, c - Vector3(0.5f, 0.5f, 0.5f));
            hi = Vector3::Max(hi, c + Vector3(0.5f, 0.5f, 0.5f));
        }
        SceneObject& intact = SceneObject::Create("Prop");
        intact.GetTransform().SetPosition(at);
        auto& box = intact.AddComponent<engine::BoxCollider>();
        box.SetCenter((lo + hi) * 0.5f);
        box.SetSize(hi - lo);
        intact.AddComponent<Rigidbody>();
        auto& prop = intact.AddComponent<FractureObject>();
        // Tests rely on this total: a row of three chunks gets 10 kg each, and a hit by something
        // without a body is weighed with the full 30.
        prop.mass = 30.0f;
        prop.jointBreakForce = jointBreakForce;
        // One unit cube serves all the chunks, so centres exactly 1 apart give touching faces,
        // which is what makes two chunks neighbours in these tests.
        engine::Mesh& cube = engine->Assets().Create<engine::Mesh>("Cube", *MeshPrimitives::Box(Vector3::One));
        for (size_t i = 0; i < centres.size(); ++i) {
            // Chunks are created in the order of `centres`, and the tests index the result of
            // Chunks by that order. Creating them in another order would make chunks[i] mean a
            // different place.
            SceneObject& chunk = SceneObject::Create("Chunk" + std::to_string(i), intact);
            chunk.GetTransform().SetLocalPosition(centres[i]);
            chunk.AddComponent<engine::MeshFilter>().SetSharedMesh(&cube);
            chunk.AddComponent<engine::MeshRenderer>();
            chunk.AddComponent<engine::BoxCollider>();
            chunk.AddComponent<ChunkRuntimeInfo>();
        }
        return prop;
    }
    static std::vector<ChunkRuntimeInfo*> Chunks(FractureObject& prop) {
        // Inactive children have to be included: the chunks are switched off while the prop is
        // intact, and a plain search would miss them.
        return prop.Owner().GetComponentsInChildren<ChunkRuntimeInfo>(true);
    }
    static Rigidbody* BodyOf(ChunkRuntimeInfo* chunk) { return chunk->GetComponent<Rigidbody>(); }
    static std::vector<Rigidbody*> Bodies(const std::vector<engine::Ref<Rigidbody>>& list) {
        // Unwrapping the references gives plain pointers, so a whole neighbour list can be
        // compared at once, by identity, order and length.
        std::vector<Rigidbody*> out;
        for (const auto& r : list) out.push_back(r.Get());
        return out;
    }
    // A heavy block sliding along -x into the prop's +x face.
    SceneObject& Ram(Vector3 at, float speed, float mass = 500.0f) {
        SceneObject& ram = SceneObject::Create("Ram");
        ram.GetTransform().SetPosition(at);
        ram.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
        auto& body = ram.AddComponent<Rigidbody>();
        body.SetMass(mass);
        // Without gravity the block holds its height and speed until the contact, so the tests can
        // work out its path from the start position alone.
        body.SetUseGravity(false);
        body.SetVelocity({-speed, 0, 0});
        return ram;
    }
};

TEST_F(ChunkTest, EachNeighbourPairIsJoinedOnceBetweenTheChunksOwnBodies) {
    FractureObject& prop = Prop({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 3, 0}, 100.0f);
    // The joint graph is built during this first frame; before it the chunks have no joints to
    // inspect.
    Steps(1);
    ASSERT_TRUE(prop.fractureInitialized);
    const auto chunks = Chunks(prop);
    ASSERT_EQ(chunks.size(), 3u);
    for (ChunkRuntimeInfo* c : chunks) {
        EXPECT_FALSE(c->Owner().ActiveSelf());
        ASSERT_NE(BodyOf(c), nullptr);
        // The prop's 30 kg are shared evenly by the three chunks.
        EXPECT_FLOAT_EQ(BodyOf(c)->Mass(), 10.0f);
        EXPECT_EQ(c->rigidbody.Get(), BodyOf(c));
        EXPECT_EQ(c->fractureObject.Get(), &prop);
        EXPECT_TRUE(c->leftConnections.empty());  // the later chunk does not list the earlier one
        EXPECT_NE(c->GetComponent<JointMonitor>(), nullptr);
    }
    // Three chunks in a row have two touching pairs, 0-1 and 1-2. The earlier chunk of each pair
    // owns the joint and lists the neighbour, so the last chunk has neither.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Bodies(chunks[i]->rightConnections), std::vector<Rigidbody*>{BodyOf(chunks[i + 1])}) << i;
        const auto joints = chunks[i]->Owner().GetComponents<engine::FixedJoint>();
        ASSERT_EQ(joints.size(), 1u) << i;
        // The joint ties the neighbour's own body, not the intact body or the world.
        EXPECT_EQ(joints[0]->ConnectedBody(), BodyOf(chunks[i + 1])) << i;
        // Each joint gets half of the prop's jointBreakForce: 100 gives 50.
        EXPECT_FLOAT_EQ(joints[0]->BreakForce(), 50.0f);
    }
    EXPECT_TRUE(chunks[2]->rightConnections.empty());
    EXPECT_TRUE(chunks[2]->Owner().GetComponents<engine::FixedJoint>().empty());
}

TEST_F(ChunkTest, TheForceOfAHitIsTheImpulseAlongTheContactNormal) {
    // The expected force is the speed along the unit normal times the mass of the hitting body: 10
    // * 4 = 40 head on, 6 * 4 = 24 for the oblique hit, 0 when the motion is at right angles to
    // the normal. A collider without a body has no mass to use, so the prop's own counts: 10 * 30
    // = 300.
    struct Case {
        const char* name;
        Vector3 relativeVelocity;
        bool otherHasBody;
        float expectedForce;
        bool preserved;
    };
    // The prop (mass 30) is hit by a 4 kg body; its contact normal points along +x.
    for (const Case& c : {Case{"HeadOn", {-10, 0, 0}, true, 40.0f, true},
                          Case{"Oblique", {-6, 8, 0}, true, 24.0f, true},
                          Case{"Grazing", {0, 0, -10}, true, 0.0f, true},
                          Case{"StaticOther", {-10, 0, 0}, false, 300.0f, false}}) {
        // A break force of 1e9 lies far above the largest expected force of 300, so the estimate
        // is read without the hit reaching the threshold.
        FractureObject& prop = Prop({{0, 0, 0}}, {0, 3, 0}, 1e9f);
        SceneObject& other = SceneObject::Create("Other");
        other.GetTransform().SetPosition({4, 3, 0});
        auto& collider = other.AddComponent<engine::BoxCollider>();
        // The collision is filled in by hand and no frame is run, so the solver has no part in the
        // numbers.
        engine::Collision hit;
        hit.collider = &collider;
        hit.otherObject = &other;
        if (c.otherHasBody) {
            auto& body = other.AddComponent<Rigidbody>();
            body.SetMass(4.0f);
            body.SetUseGravity(false);
            // This differs from each case's relative velocity on purpose: the preserved value must
            // be the body's own velocity, not the relative one.
            body.SetVelocity({-3, 0, 0});
            hit.rigidbody = &body;
        }
        hit.relativeVelocity = c.relativeVelocity;
        // Two contacts with the same normal add up to (2, 0, 0) in prop.normal. The head-on force
        // is still 40 and not 80, which shows that the length of the sum does not enter it.
        for (int k = 0; k < 2; ++k) {
            engine::ContactPoint p;
            p.normal = Vector3::Right;
            hit.contacts.push_back(p);
        }
        prop.OnCollisionEnter(hit);
        EXPECT_EQ(prop.normal, Vector3(2, 0, 0)) << c.name;
        EXPECT_NEAR(prop.force, c.expectedForce, 1e-3f) << c.name;
        EXPECT_EQ(prop.hasPreservedCollidedObjectVelocity, c.preserved) << c.name;
        if (c.preserved) {
            EXPECT_EQ(prop.preservedCollidedObjectVelocity, Vector3(-3, 0, 0)) << c.name;
        }
        // The next case puts its prop at the same point, so the used one is switched off first.
        prop.Owner().SetActive(false);
    }
}

TEST_F(ChunkTest, ARowHitAtOneEndBreaksAndTheHittingBodyKeepsItsSpeed) {
    FractureObject& prop = Prop({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 0.5f, 0}, 1000.0f);
    engine::Physics::SetGravity(Vector3::Zero);
    // The template is detached from the scene; the effect is recognised later by the name of its
    // copy, "Puff (Clone)".
    SceneObject& effect = SceneObject::CreateDetached("Puff");
    prop.onFractureVFX = &effect;
    Steps(1);
    int brokenOff = 0;
    // The handlers go on before the hit because the end chunk breaks off in its first active
    // frame, which would be too late to start listening.
    for (ChunkRuntimeInfo* c : Chunks(prop)) c->onFracture.Add([&](ChunkRuntimeInfo&) { ++brokenOff; });

    // The ram's near face starts at 3.2 - 0.5 = 2.7 and the prop's face is at 1.5, a gap of 1.2 m.
    // At 8 m/s a step covers 0.16 m, so contact comes after about eight frames; the limit of 100
    // just keeps a failing run from looping forever.
    SceneObject& ram = Ram({3.2f, 0.5f, 0}, 8.0f);
    Rigidbody& ramBody = *ram.GetComponent<Rigidbody>();
    int frames = 0;
    while (!prop.fractureActivated && frames < 100) {
        Steps(1);
        ++frames;
    }
    ASSERT_TRUE(prop.fractureActivated);
    EXPECT_GE(prop.force, 1000.0f);
    ASSERT_TRUE(prop.hasPreservedCollidedObjectVelocity);
    // The contact was with the +x face, at the end chunk.
    ASSERT_FALSE(prop.contactPoints.empty());
    // The row is 3 wide and centred on the prop, hence 1.5 to its +x face. The position is read
    // after the hit, and the tolerance leaves room for overlap and for a slight shift of the prop.
    const float face = prop.GetTransform().Position().x + 1.5f;
    for (const auto& p : prop.contactPoints) EXPECT_NEAR(p.point.x, face, 0.15f);
    // An exact match is expected, since the ram gets its stored velocity back in place of whatever
    // the contact left it with.
    EXPECT_EQ(ramBody.Velocity(), prop.preservedCollidedObjectVelocity);

    // The intact body is gone, the chunks are out on the "Fracture" layer.
    EXPECT_EQ(prop.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(prop.GetComponent<engine::BoxCollider>(), nullptr);
    const auto chunks = Chunks(prop);
    for (ChunkRuntimeInfo* c : chunks) EXPECT_TRUE(c->Owner().ActiveSelf());
    // The last chunk holds no joint: it broke off in its first frame, once, on layer 0.
    EXPECT_TRUE(chunks[2]->isBrokenOff());
    EXPECT_EQ(chunks[2]->Owner().Layer(), 0);
    // The counter is shared by all three chunks, so 1 also says that neither of the other two
    // broke off in this frame.
    EXPECT_EQ(brokenOff, 1);
    EXPECT_NE(engine::FindByName("Puff (Clone)"), nullptr);
    Steps(5);
    // The expected place is that of a ram that met nothing. If the break came after 9 frames, that
    // is 3.2 - 0.16 * 14 = 0.96. The tolerance of 0.6 is a little under four steps of travel.
    EXPECT_NEAR(ram.GetTransform().Position().x, 3.2f - 8.0f * kStep * static_cast<float>(frames + 5), 0.6f);
}

TEST_F(ChunkTest, OnlyChunksWithinReachOfAContactArePushed) {
    // Two loose chunks, far enough apart to share no joint: one 0.29 m from the contact point,
    // one 0.31 m from it.
    FractureObject& prop = Prop({{-0.79f, 0, 0}, {1.81f, 0, 0}}, {0, 5, 0}, 0.0f);
    engine::Physics::SetGravity(Vector3::Zero);
    Steps(1);
    engine::ContactPoint contact;
    // The contact sits at the prop's origin. The first chunk's near face is at -0.79 + 0.5 =
    // -0.29, so its distance is measured from the surface and not from the centre.
    contact.point = prop.GetTransform().TransformPoint({0.0f, 0, 0});
    // ActivateFracture takes the places to push from contactPoints, so the list has to be filled
    // before the call.
    prop.contactPoints = {contact};
    prop.ActivateFracture({1000, 0, 0});
    Steps(1);
    const auto chunks = Chunks(prop);
    EXPECT_GT(BodyOf(chunks[0])->Velocity().x, 1.0f);
    // With gravity off nothing else moves this chunk, so even a tiny push would show as a velocity
    // other than zero.
    EXPECT_EQ(BodyOf(chunks[1])->Velocity(), Vector3::Zero);
    EXPECT_EQ(chunks[0]->Owner().Layer(), 0);  // neither holds a joint: both broke off
}

TEST_F(ChunkTest, JointBreakForceZeroBreaksOnTheFirstStayWhateverTheForce) {
    FractureObject& prop = Prop({{-0.5f, 0, 0}, {0.5f, 0, 0}}, {0, 0.5f, 0}, 0.0f);
    Ground();
    Steps(1);
    SceneObject& pebble = SceneObject::Create("Pebble");
    // The pebble's underside starts at 1.3 - 0.1 = 1.2, which is 0.2 m above the prop's top at
    // 1.0. The 60 frames below make 1.2 s, ample time for the fall.
    pebble.GetTransform().SetPosition({0, 1.3f, 0});
    pebble.AddComponent<engine::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    pebble.AddComponent<Rigidbody>().SetMass(0.01f);
    for (int i = 0; i < 60 && !prop.fractureActivated; ++i) Steps(1);
    EXPECT_TRUE(prop.fractureActivated);
}

TEST_F(ChunkTest, ABrokenJointIsReportedAndTheChunksForgetTheNeighbour) {
    FractureObject& prop = Prop({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 5, 0}, 100.0f);
    engine::Physics::SetGravity(Vector3::Zero);
    Steps(1);
    const auto chunks = Chunks(prop);
    // A zero force releases the chunks without pushing them, so the joints are still whole when
    // the test starts to pull.
    prop.ActivateFracture(Vector3::Zero);
    Steps(2);
    std::vector<Rigidbody*> reported;
    chunks[0]->GetComponent<JointMonitor>()->onJointRemove.Add([&](Rigidbody* b) { reported.push_back(b); });
    // The monitor must already be tracking the joint here, or its loss could not be noticed.
    ASSERT_EQ(chunks[0]->GetComponent<JointMonitor>()->m_MonitoredJoints.size(), 1u);
    // Tear the first chunk away: its joint (break force 50 N) goes; the second one's joint
    // is made unbreakable, so only the first breaks.
    chunks[1]->GetComponent<engine::FixedJoint>()->SetBreakForce(engine::Mathf::Infinity);
    // An impulse of 100 on a 10 kg chunk amounts to a change of 10 m/s, directed away from the
    // neighbour.
    BodyOf(chunks[0])->AddForce({-100, 0, 0}, engine::ForceMode::Impulse);
    Steps(3);
    EXPECT_EQ(chunks[0]->GetComponent<engine::FixedJoint>(), nullptr);
    // Comparing the whole list checks both that the right neighbour was named and that it was
    // reported once.
    EXPECT_EQ(reported, std::vector<Rigidbody*>{BodyOf(chunks[1])});
    EXPECT_TRUE(chunks[0]->rightConnections.empty());
    EXPECT_TRUE(chunks[0]->isBrokenOff());
    EXPECT_FALSE(chunks[1]->isBrokenOff());  // it still holds its joint to the third
}

TEST_F(ChunkTest, AChunkSurroundedOnAllSidesIsKinematicUntilANeighbourGoes) {
    // The centre of a plus-shaped cluster comes first, so it lists all six neighbours.
    FractureObject& prop = Prop({{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}},
                                {0, 5, 0}, 1e6f);
    engine::Physics::SetGravity(Vector3::Zero);
    Steps(1);
    ChunkRuntimeInfo* centre = Chunks(prop)[0];
    EXPECT_TRUE(centre->IsSurrounded());
    EXPECT_EQ(centre->forwardConnections.size(), 1u);
    EXPECT_EQ(centre->backwardConnections.size(), 1u);
    prop.ActivateFracture(Vector3::Zero);
    Steps(1);
    // While enclosed on six sides the chunk is held still and its collider is off; both must be
    // undone together when a side opens.
    EXPECT_TRUE(centre->rigidbody->IsKinematic());
    EXPECT_FALSE(centre->collidersEnabled);
    EXPECT_FALSE(centre->GetComponent<engine::BoxCollider>()->Enabled());
    // The call stands in for a real joint break. Chunk 3 was built from centre (0, 1, 0), so the
    // list that empties is topConnections, and one open side out of six is enough to free the
    // centre.
    prop.OnJointRemove(BodyOf(Chunks(prop)[3]));  // the one above
    Steps(1);
    EXPECT_TRUE(centre->topConnections.empty());
    EXPECT_FALSE(centre->rigidbody->IsKinematic());
    EXPECT_TRUE(centre->GetComponent<engine::BoxCollider>()->Enabled());
}

TEST_F(ChunkTest, AuthoringCompanionsRememberAndPreviewTheStart) {
    FractureObject& prop = Prop({{2, 0, 0}}, {1, 0, 0}, 1.0f);
    // The scale is set before Reset because Reset records world values: the chunk lies at 1 + 2 *
    // 2 = 5, and its unit cube measures 2 along each axis.
    prop.Owner().GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& chunk = *prop.Owner().GetChild(0);
    auto& info = chunk.AddComponent<ChunkInfo>();
    info.Reset();
    EXPECT_EQ(info.startPosition, Vector3(5, 0, 0));
    EXPECT_EQ(info.startBounds.center, Vector3(5, 0, 0));
    EXPECT_EQ(info.startBounds.Size(), Vector3(2, 2, 2));
    info.UpdatePreview(2.0f);
    // The parent's mapping of the start box centre times two: 1 + 2 * (5 * 2).
    EXPECT_EQ(chunk.GetTransform().Position(), Vector3(21, 0, 0));

    RotationBounds r;
    // The second argument is the full size, so the half extents are (1, 2, 3) and the corners run
    // from (0, -2, -3) to (2, 2, 3).
    r.baseBounds = engine::Bounds({1, 0, 0}, {2, 4, 6});
    r.rotation = {0, 90, 0};
    const auto points = r.RotatedPoints();
    // (+,+,+) corner (2, 2, 3) turned 90 degrees about y around (1, 0, 0): (4, 2, -1).
    EXPECT_NEAR(points[0].x, 4.0f, 1e-5f);
    EXPECT_NEAR(points[0].y, 2.0f, 1e-5f);
    EXPECT_NEAR(points[0].z, -1.0f, 1e-5f);
    // (-,-,-) corner (0, -2, -3): (-2, -2, 1).
    EXPECT_NEAR(points[7].x, -2.0f, 1e-5f);
    EXPECT_NEAR(points[7].z, 1.0f, 1e-5f);
    const Vector3 e = r.RotatedExtents();  // q * (extents - centre) + centre = q * (0, 2, 3) + (1, 0, 0)
    EXPECT_NEAR(e.x, 4.0f, 1e-5f);
    EXPECT_NEAR(e.z, 0.0f, 1e-5f);
    // A quarter turn about z takes +x to +y, so (1, 0, 0) ends at (0, 1, 0).
    const Vector3 p = RotationBounds::RotatePointAroundPivot({1, 0, 0}, {0, 0, 0}, {0, 0, 90});
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
}

}  // namespace
