// Fixed joints: holding below the break force, breaking above it, and what breaking does.

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace engine;
using testing_support::ContactLog;

struct BreakCase {
    const char* name;
    float breakForce;  // the 1 kg box needs 9.81 N to hang
    bool breaks;
};

class JointTest : public testing_support::PhysicsFixture, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(JointTest, FixedJointBreaksAboveItsBreakForceAndHoldsBelow) {
    SceneObject& anchor = Box("Anchor", {0, 5, 0}, Vector3::One, 1.0f);
    BodyOf(anchor).SetKinematic(true);
    SceneObject& box = Box("Box", {0, 3.5f, 0}, Vector3::One, 1.0f);
    auto& joint = box.AddComponent<FixedJoint>();
    joint.SetConnectedBody(&BodyOf(anchor));
    joint.SetBreakForce(GetParam().breakForce);
    auto& log = box.AddComponent<ContactLog>();
    Steps(30);

    if (GetParam().breaks) {
        EXPECT_EQ(box.GetComponent<FixedJoint>(), nullptr);  // removed from its object
        EXPECT_EQ(physics->JointCount(), 0);
        ASSERT_EQ(log.Count("JointBreak"), 1);
        EXPECT_GT(log.First("JointBreak")->breakForce, GetParam().breakForce);
        EXPECT_LT(box.GetTransform().Position().y, 2.0f);  // falling freely
    } else {
        ASSERT_NE(box.GetComponent<FixedJoint>(), nullptr);
        EXPECT_TRUE(joint.IsActing());
        EXPECT_EQ(log.Count("JointBreak"), 0);
        EXPECT_NEAR(box.GetTransform().Position().y, 3.5f, 0.01f);
        EXPECT_NEAR(joint.CurrentForce().Magnitude(), 9.81f, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Forces, JointTest,
                         ::testing::Values(BreakCase{"Below", 20.0f, false}, BreakCase{"Above", 5.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JointTest, JointWaitsForItsBodiesAndAnchorsToTheWorldWithoutAConnectedBody) {
    SceneObject& box = Box("Box", {0, 3, 0}, Vector3::One, 1.0f);
    box.SetActive(false);
    auto& joint = box.AddComponent<FixedJoint>();
    box.SetActive(true);
    EXPECT_TRUE(joint.IsActing());
    Steps(20);
    EXPECT_NEAR(box.GetTransform().Position().y, 3.0f, 0.01f);

    // Connected to a body that is switched off: the joint holds nothing until it is back.
    SceneObject& other = Box("Other", {3, 3, 0}, Vector3::One, 1.0f);
    BodyOf(other).SetUseGravity(false);
    joint.SetConnectedBody(&BodyOf(other));
    BodyOf(other).SetEnabled(false);
    EXPECT_FALSE(joint.IsActing());
    Steps(10);
    EXPECT_LT(box.GetTransform().Position().y, 2.9f);
    BodyOf(other).SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(joint.IsActing());
}

// Breaks a pre-cut prop the way chunk destruction does, from its first resting contact:
// the intact body goes at the end of the frame, the chunks come out and one is pushed.
class BreakOnStay : public Component {
public:
    std::vector<SceneObject*> chunks;
    bool done = false;
    void OnCollisionStay(const Collision&) override {
        if (done) return;
        done = true;
        Destroy(*GetComponent<Rigidbody>());
        Destroy(*GetComponent<BoxCollider>());
        for (SceneObject* chunk : chunks) chunk->SetActive(true);
        Rigidbody& first = *chunks[0]->GetComponent<Rigidbody>();
        first.AddForceAtPosition({0, 0, 20000}, first.WorldCenterOfMass());
    }
};

TEST_F(JointTest, PreCutPropSetUpAsChunkDestructionDoesBreaksApartUnderLoad) {
    Ground();
    SceneObject& prop = Box("Prop", {0, 3, 0}, {3, 1, 1}, 90.0f);
    auto& breaker = prop.AddComponent<BreakOnStay>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& chunk = SceneObject::Create("Chunk" + std::to_string(i), prop);
        chunk.GetTransform().SetLocalPosition({static_cast<float>(i - 1), 0, 0});
        chunk.AddComponent<BoxCollider>();
        chunk.AddComponent<ContactLog>();
        breaker.chunks.push_back(&chunk);
    }
    const auto& chunks = breaker.chunks;
    // Preparation: the chunks get bodies of their own; then each is joined to the neighbours an
    // overlap query finds and switched off, so later chunks do not find it again.
    for (SceneObject* chunk : chunks) chunk->AddComponent<Rigidbody>().SetMass(30);
    for (SceneObject* chunk : chunks) {
        const Bounds b = chunk->GetComponent<BoxCollider>()->GetBounds();
        for (Collider* c : Physics::OverlapBox(b.center, b.extents * 1.1f)) {
            if (c->Owner().Parent() != &prop || &c->Owner() == chunk) continue;
            auto& joint = chunk->AddComponent<FixedJoint>();
            ASSERT_EQ(c->AttachedRigidbody(), c->Owner().GetComponent<Rigidbody>());
            joint.SetConnectedBody(c->AttachedRigidbody());
            joint.SetBreakForce(400);
        }
        chunk->SetActive(false);
    }
    EXPECT_EQ(chunks[0]->GetComponents<FixedJoint>().size(), 1u);
    EXPECT_EQ(chunks[1]->GetComponents<FixedJoint>().size(), 1u);
    EXPECT_TRUE(chunks[2]->GetComponents<FixedJoint>().empty());
    EXPECT_EQ(physics->BodyCount(), 1);  // the chunks' bodies are out with their objects

    for (int i = 0; i < 200 && !breaker.done; ++i) Steps(1);
    ASSERT_TRUE(breaker.done);
    EXPECT_EQ(physics->BodyCount(), 3);
    EXPECT_EQ(physics->JointCount(), 2);
    EXPECT_NEAR(chunks[1]->GetTransform().Position().x - chunks[0]->GetTransform().Position().x, 1.0f, 1e-4f);

    Steps(1);
    EXPECT_TRUE(chunks[0]->GetComponents<FixedJoint>().empty());
    ASSERT_EQ(chunks[0]->GetComponent<ContactLog>()->Count("JointBreak"), 1);
    EXPECT_GT(chunks[0]->GetComponent<ContactLog>()->First("JointBreak")->breakForce, 400.0f);
    EXPECT_GT(chunks[0]->GetComponent<Rigidbody>()->Velocity().z, 5.0f);
    EXPECT_LT(physics->JointCount(), 2);
    EXPECT_EQ(prop.ComponentCount(), 1);  // only the breaker is left
}

}  // namespace
