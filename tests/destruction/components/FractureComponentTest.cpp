// The fracture component: what sets it off (collision force, tags, triggers, keys, calls),
// what it leaves behind, refracturing generations and their callbacks, and where a fragment
// breaking again puts its pieces.

#include <gtest/gtest.h>

#include <cmath>

#include "destruction/components/Fracture.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "engine/core/Objects.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "tests/destruction/components/DestructionTestSupport.h"

namespace {

using destruction_test::ChildrenOf;
using engine::SceneObject;
using engine::Vector3;

// Shared ground for the tests below: Breakable builds a box with a Fracture component and hooks
// its two callbacks to the fields at the end of the class, so a test sets one thing off and then
// reads what was recorded. The records gather over every object a test makes. Tests that break
// several objects therefore read back(), compare sizes before and after, or reset the counter.
class FractureComponentTest : public destruction_test::DestructionFixture {
protected:
    // Makes a unit box of mass 2 and returns its Fracture component, with trigger options left at
    // their defaults for the test to change. The listeners capture the fixture, so they may only
    // fire while the test is alive.
    Fracture& Breakable(const std::string& name = "Crate", Vector3 at = Vector3::Zero, int fragments = 4) {
        SceneObject& o = MeshObject(name, *MeshPrimitives::Box({1, 1, 1}), at, 2.0f);
        auto& f = o.AddComponent<Fracture>();
        f.fractureOptions->fragmentCount = fragments;
        f.callbackOptions->onCompleted = std::make_shared<CompletedEvent>();
        f.callbackOptions->onCompleted->AddListener([this] { ++completed; });
        // Fragments made from this object share its option records, so a fragment that breaks
        // again can report to these same listeners.
        f.callbackOptions->onFracture = std::make_shared<FractureEvent>();
        f.callbackOptions->onFracture->AddListener([this](engine::Collider* by, SceneObject* what, Vector3 where) {
            instigators.push_back(by);
            fractured.push_back(what);
            points.push_back(where);
        });
        return f;
    }
    // A collision record as the physics hands it over: one contact with `other`.
    static engine::Collision Hit(engine::Collider& other, Vector3 impulse) {
        engine::Collision c;
        c.collider = &other;
        c.otherObject = &other.Owner();
        c.impulse = impulse;
        engine::ContactPoint contact;
        // Off-centre on purpose: the collision test expects exactly this point back from the
        // callback, which the object's own position (0, 0, 0) could not imitate.
        contact.point = Vector3(0.5f, 0.2f, 0.0f);
        contact.normal = Vector3::Left;
        contact.otherCollider = &other;
        c.contacts.push_back(contact);
        return c;
    }
    // A collider to name as the cause of a break. Its place does not matter, because the tests
    // pass it straight to OnCollisionEnter or OnTriggerEnter without stepping the physics into
    // contact.
    engine::Collider& Other(const std::string& tag) {
        SceneObject& o = SceneObject::Create("Other");
        o.SetTag(tag);
        o.GetTransform().SetPosition({5, 0, 0});
        return o.AddComponent<engine::BoxCollider>();
    }

    int completed = 0;
    // These three lists grow together, one entry per onFracture call, so the same index in each
    // describes the same break.
    std::vector<engine::Collider*> instigators;
    std::vector<SceneObject*> fractured;
    std::vector<Vector3> points;
};

TEST_F(FractureComponentTest, ACollisionMustExceedTheMinimumForceAndPassTheTagFilter) {
    struct Case {
        const char* name;
        float impulse;           // N·s along y
        // Only the sign is used: -1 puts the minimum one float below the force, +1 one float
        // above, and 0 exactly on it.
        float minimumOffset;     // minimum = force + offset (in float steps when +-1)
        TriggerType type;
        bool filter;
        std::vector<std::string> allowed;
        bool breaks;
    };
    // The force has to be strictly greater than the minimum: 0 against 0 and a force equal to its
    // minimum both leave the object whole. With the filter on, an empty tag list lets nothing
    // through, however hard the hit.
    const std::vector<Case> cases{
        {"ZeroImpulseAtZero", 0.0f, 0, TriggerType::Collision, false, {}, false},
        {"TinyImpulseAtZero", 1e-6f, 0, TriggerType::Collision, false, {}, true},
        {"ExactlyAtTheForce", 0.5f, 0, TriggerType::Collision, false, {}, false},
        {"JustAboveTheMinimum", 0.5f, -1, TriggerType::Collision, false, {}, true},
        {"BelowTheMinimum", 0.5f, +1, TriggerType::Collision, false, {}, false},
        {"EmptyTagList", 50.0f, -1, TriggerType::Collision, true, {}, false},
        {"OtherTag", 50.0f, -1, TriggerType::Collision, true, {"Crusher"}, false},
        {"AllowedTag", 50.0f, -1, TriggerType::Collision, true, {"Car", "Player"}, true},
        {"NotCollisionTriggered", 50.0f, -1, TriggerType::Trigger, false, {}, false},
    };
    for (const Case& c : cases) {
        Fracture& f = Breakable(c.name);
        engine::Collider& other = Other("Player");
        const engine::Collision hit = Hit(other, Vector3(0, c.impulse, 0));
        // Taken from the component's own calculation, so that the one-float steps below are
        // measured from the very value it will compare. Recomputing impulse / kStep here could
        // round differently and blur the boundary cases.
        const float force = TriggerOptions::CollisionForce(hit);
        EXPECT_FLOAT_EQ(force, c.impulse / kStep) << c.name;
        float minimum = std::max(force, 0.0f);
        if (c.minimumOffset < 0) minimum = std::nextafter(force, -1.0f);
        if (c.minimumOffset > 0) minimum = std::nextafter(force, 1e9f);
        // The first two cases test against a minimum of exactly 0, so the derived value is dropped
        // for them. The equality tests are exact because the impulses come from the same literals
        // as in the table.
        f.triggerOptions->minimumCollisionForce = c.impulse == 0.0f || c.impulse == 1e-6f ? 0.0f : minimum;
        f.triggerOptions->triggerType = c.type;
        f.triggerOptions->filterCollisionsByTag = c.filter;
        f.triggerOptions->triggerAllowedTags = c.allowed;
        // The list is not cleared between cases, so each case counts only what it added itself.
        const size_t before = fractured.size();
        f.OnCollisionEnter(hit);
        // A broken object is deactivated rather than destroyed, which is why its component can
        // still be read below.
        EXPECT_EQ(!f.Owner().ActiveSelf(), c.breaks) << c.name;
        EXPECT_EQ(fractured.size() - before, c.breaks ? 1u : 0u) << c.name;
        if (c.breaks) {
            EXPECT_EQ(instigators.back(), &other) << c.name;
            EXPECT_EQ(points.back(), Vector3(0.5f, 0.2f, 0.0f)) << c.name;
            ASSERT_TRUE(f.fragmentRoot) << c.name;
            EXPECT_EQ(f.fragmentRoot->ChildCount(), 4) << c.name;
        }
    }
}

// Both boxes stand in one scene and meet the same kind of ball, so only the minimum force tells
// them apart. The trigger type is not set, so the test also relies on collisions being the default
// trigger.
TEST_F(FractureComponentTest, AFallingBallBreaksItOnlyWhenItHitsHardEnough) {
    for (float minimum : {1e7f, 100.0f}) {
        Fracture& f = Breakable(minimum > 1e6f ? "Strong" : "Weak", Vector3(minimum > 1e6f ? -3.0f : 3.0f, 0.5f, 0));
        f.triggerOptions->minimumCollisionForce = minimum;
        SceneObject& ball = SceneObject::Create("Ball");
        // The ball's centre starts 4 m above the box's centre. With a radius of 0.3 and a half
        // height of 0.5, it falls 3.2 m before it touches.
        ball.GetTransform().SetPosition(f.GetTransform().Position() + Vector3(0, 4, 0));
        ball.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        ball.AddComponent<engine::Rigidbody>().SetMass(20.0f);
    }
    Ground();
    Steps(60);
    // An ASSERT, because the lines below index entry 0 and would read past an empty list if
    // nothing had broken.
    ASSERT_EQ(fractured.size(), 1u);
    EXPECT_EQ(fractured[0]->Name(), "Weak");
    // The boxes have bodies and touch the ground too. The ball as instigator shows that the hit,
    // and not resting on the ground, broke the weak one.
    EXPECT_EQ(instigators[0]->Owner().Name(), "Ball");
    EXPECT_FALSE(fractured[0]->ActiveSelf());
    EXPECT_TRUE(engine::FindByName("Strong"));
}

TEST_F(FractureComponentTest, TriggersKeysAndCallsBreakItToo) {
    Fracture& byTrigger = Breakable("ByTrigger", {0, 0, 0});
    byTrigger.triggerOptions->triggerType = TriggerType::Trigger;
    byTrigger.triggerOptions->filterCollisionsByTag = true;
    byTrigger.triggerOptions->triggerAllowedTags = {"Player"};
    // A tag outside the list is tried first, while the object is still whole, since the accepted
    // one ends its use.
    byTrigger.OnTriggerEnter(Other("Enemy"));
    EXPECT_TRUE(byTrigger.Owner().ActiveSelf());
    engine::Collider& player = Other("Player");
    byTrigger.OnTriggerEnter(player);
    EXPECT_FALSE(byTrigger.Owner().ActiveSelf());
    EXPECT_EQ(instigators.back(), &player);
    // A trigger has no contact point, so the object's own position is reported.
    EXPECT_EQ(points.back(), Vector3(0, 0, 0));

    Fracture& byKey = Breakable("ByKey", {4, 0, 0});
    byKey.triggerOptions->triggerType = TriggerType::Keyboard;
    byKey.triggerOptions->triggerKey = engine::KeyCode::G;
    // Without this the box would fall during the steps and the exact position check below would
    // fail.
    byKey.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    Steps(2);
    // Another key comes first, to show that the component reacts to its own key and not to any key
    // press.
    engine::InputFeed::Key(engine::KeyCode::H, true);
    Steps(1);
    EXPECT_TRUE(byKey.Owner().ActiveSelf());
    engine::InputFeed::Key(engine::KeyCode::G, true);
    Steps(1);
    EXPECT_FALSE(byKey.Owner().ActiveSelf());
    // No collider is involved in a key press, so the callback must cope with a null instigator.
    EXPECT_EQ(instigators.back(), nullptr);
    EXPECT_EQ(points.back(), Vector3(4, 0, 0));

    Fracture& byCall = Breakable("ByCall", {8, 0, 0});
    byCall.CallMethod("CauseFracture");
    EXPECT_FALSE(byCall.Owner().ActiveSelf());
    EXPECT_EQ(fractured.back(), &byCall.Owner());
    // One completion each for the trigger, the key and the call; the rejected Enemy and the H key
    // added none.
    EXPECT_EQ(completed, 3);
    // The source is kept (deactivated); the template is gone at the end of the frame.
    Steps(1);
    EXPECT_TRUE(engine::FindByName("ByCallFragments"));
    EXPECT_EQ(ChildrenOf(*byCall.fragmentRoot).size(), 4u);
}

TEST_F(FractureComponentTest, RefracturingGoesOneGenerationAndCallsBackAsConfigured) {
    for (bool invokeCallbacks : {false, true}) {
        // The counter is shared by both rounds, so it starts again for each.
        completed = 0;
        Fracture& f = Breakable(invokeCallbacks ? "Loud" : "Quiet", {invokeCallbacks ? 5.0f : -5.0f, 0, 0}, 3);
        f.refractureOptions->enableRefracturing = true;
        f.refractureOptions->maxRefractureCount = 1;
        f.refractureOptions->invokeCallbacks = invokeCallbacks;
        f.CauseFracture();
        EXPECT_EQ(completed, 1);
        const auto first = ChildrenOf(*f.fragmentRoot);
        ASSERT_EQ(first.size(), 3u);
        Fracture* child = first[0]->GetComponent<Fracture>();
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->currentRefractureCount, 1);
        // The fragment inherits the first root instead of making one of its own, which is what
        // puts later pieces beside it.
        EXPECT_EQ(child->fragmentRoot, f.fragmentRoot);
        // The pointers are compared, not the contents: changing an option through a fragment
        // changes it for the source and its siblings too.
        EXPECT_EQ(child->triggerOptions, f.triggerOptions);  // shared records

        child->CauseFracture();
        EXPECT_EQ(completed, invokeCallbacks ? 2 : 1);
        const auto all = ChildrenOf(*f.fragmentRoot);
        // Three fragments from the first break, including the one now deactivated, plus its own
        // three pieces.
        ASSERT_EQ(all.size(), 6u);  // every generation under the first root
        // New pieces are added after the old ones, so they start at index 3. The limit of 1 is
        // used up, so they get no Fracture component and cannot break further.
        for (size_t i = 3; i < all.size(); ++i) EXPECT_EQ(all[i]->GetComponent<Fracture>(), nullptr);
        EXPECT_FALSE(first[0]->ActiveSelf());
    }
}

TEST_F(FractureComponentTest, AFragmentBreakingAgainLeavesItsPiecesWhereItIs) {
    Fracture& f = Breakable("Crate", {0, 0, 0}, 2);
    f.refractureOptions->enableRefracturing = true;
    f.CauseFracture();
    SceneObject& fragment = *ChildrenOf(*f.fragmentRoot)[0];
    // It flew 5 m and turned on its way.
    fragment.GetTransform().SetPosition({5, 0, 0});
    fragment.GetTransform().SetRotation(engine::Quaternion::Euler(0, 40, 0));
    engine::Bounds where;
    // The box starts from the first vertex, so that it encloses only the fragment's own points.
    bool first = true;
    for (const Vector3& p : destruction_test::WorldVertices(fragment)) {
        if (first) where = engine::Bounds(p, Vector3::Zero);
        where.Encapsulate(p);
        first = false;
    }
    fragment.GetComponent<Fracture>()->CauseFracture();
    const auto pieces = ChildrenOf(*f.fragmentRoot);
    ASSERT_EQ(pieces.size(), 4u);
    // Indices 0 and 1 are the first generation; the two new pieces follow them.
    for (size_t i = 2; i < pieces.size(); ++i) {
        for (const Vector3& p : destruction_test::WorldVertices(*pieces[i])) {
            // Checked in x and z, the axes that the move and the turn about y affect. The small
            // margin allows for rounding in the transforms.
            EXPECT_GE(p.x, where.Min().x - 1e-4f);
            EXPECT_LE(p.x, where.Max().x + 1e-4f);
            EXPECT_GE(p.z, where.Min().z - 1e-4f);
            EXPECT_LE(p.z, where.Max().z + 1e-4f);
        }
        // The vertices could be right with the transform left at the root. This makes sure the
        // piece's own position moved along with the fragment at x = 5.
        EXPECT_GT(pieces[i]->GetTransform().Position().x, 4.0f);
    }
}

// Four fragments take three cuts at one per frame, so after two frames nothing may show yet and
// the third frame delivers everything together: pieces, deactivation and callback.
TEST_F(FractureComponentTest, AnAsynchronousFractureKeepsTheObjectUntilTheLastCut) {
    Fracture& f = Breakable("Slow", {0, 0, 0}, 4);
    f.fractureOptions->asynchronous = true;
    f.CauseFracture();
    EXPECT_TRUE(f.Owner().ActiveSelf());
    Steps(2);
    EXPECT_TRUE(f.Owner().ActiveSelf());
    // The root already exists while the cuts are running; it just stays empty.
    EXPECT_EQ(f.fragmentRoot->ChildCount(), 0);
    EXPECT_EQ(completed, 0);
    Steps(1);
    EXPECT_FALSE(f.Owner().ActiveSelf());
    EXPECT_EQ(f.fragmentRoot->ChildCount(), 4);
    EXPECT_EQ(completed, 1);
}

TEST_F(FractureComponentTest, MeshInfoAndTheParentScaleWarning) {
    Fracture& f = Breakable();
    f.PrintMeshInfo();
    EXPECT_TRUE(log.Contains("Positions"));
    // A box has 4 vertices on each of its 6 faces, so 23 is the last index and its presence shows
    // that the listing runs to the end.
    EXPECT_TRUE(log.Contains("Vertex 23"));
    EXPECT_TRUE(log.Contains("POS | X: -0.5 Y: -0.5 Z: 0.5"));
    EXPECT_TRUE(log.Contains("NRM | X: 0 Y: 0 Z: 1 LEN: 1"));
    EXPECT_TRUE(log.Contains("UV  | U: 0 V: 0"));

    const char* warning = "Warning: Parent transform of fractured object must be uniformly scaled";
    SceneObject& parent = SceneObject::Create("Shelf");
    f.Owner().SetParent(&parent);
    parent.GetTransform().SetLocalScale({2, 2, 2});
    f.OnValidate();
    // The uniform scale has to be tested first: the log keeps its entries, so after the warning
    // has once appeared this check could no longer pass.
    EXPECT_FALSE(log.Contains(warning));
    parent.GetTransform().SetLocalScale({2, 1, 2});
    f.OnValidate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, warning));
}

}  // namespace
