// Callback order, activation, destruction and lookups of the scene model.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

namespace {

// Drives the scene model frame by frame and compares the callbacks written to the Journal with the
// expected order. Objects are created active, so adding a component runs OnCreate and OnEnable at
// once, while OnStart waits for the next frame's update. Destroy takes effect at the end of the
// frame and DestroyImmediate at once, which the Ref handles make visible. Later tests cover
// lookups, sibling order, reparenting and the revision counters of Transform.
class LifecycleTest : public testing_support::EngineFixture {};

// Creates another recorder during its own update, and destroys a target during it.
class Spawner : public Component {
public:
    void OnUpdate() override {
        // Limits the work to the first frame; otherwise each update would add another child.
        if (Time::FrameCount() == 1) {
            auto& o = SceneObject::Create("child");
            o.AddComponent<Recorder>("B");
            // The victim is only queued here, so it still gets its late update in this frame.
            if (victim) Destroy(victim.Get());
        }
    }
    Ref<SceneObject> victim;
};

// Deactivates its owner from inside AddComponent, before OnEnable could run.
class HidesItselfOnCreate : public Component {
public:
    void OnCreate() override { Owner().SetActive(false); }
};

// Throws on each update, to show that the error stays with this callback.
class Thrower : public Component {
public:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

}  // namespace

TEST_F(LifecycleTest, AddingToActiveObjectCreatesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    auto& o = SceneObject::Create("a");
    o.AddComponent<Recorder>("A");
    // Checked before any Step, so both callbacks must come from AddComponent itself.
    EXPECT_EQ(Journal::Lines(), (Lines{"A.OnCreate", "A.OnEnable"}));
    Step();
    EXPECT_EQ(Journal::Lines(), (Lines{"A.OnCreate", "A.OnEnable", "A.OnStart", "A.OnUpdate", "A.OnLateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringAFrame) {
    auto& victim = SceneObject::Create("victim");
    victim.AddComponent<Recorder>("V");
    auto& spawner = SceneObject::Create("spawner");
    spawner.AddComponent<Spawner>().victim = Ref<SceneObject>(victim);
    Step();  // frame 1: spawn B, queue V's destruction
    // V still updates late in the frame it was destroyed in; B waits for its first update.
    EXPECT_EQ(Journal::Lines(), (Lines{"V.OnCreate", "V.OnEnable", "V.OnStart", "V.OnUpdate", "B.OnCreate",
                                       "B.OnEnable", "V.OnLateUpdate", "V.OnDisable", "V.OnDestroy"}));
    // Leaves only the second frame's lines for the next comparison, where V must not appear at
    // all.
    Journal::Clear();
    Step();
    // B was created during frame 1 after updates had begun, so its OnStart and both updates move
    // to frame 2 together.
    EXPECT_EQ(Journal::Lines(), (Lines{"B.OnStart", "B.OnUpdate", "B.OnLateUpdate"}));
}

TEST_F(LifecycleTest, InactiveSubtreeGetsNothingAndReactivationEnablesAgain) {
    auto& parent = SceneObject::Create("p");
    auto& child = SceneObject::Create("c", parent);
    parent.SetActive(false);
    // The child's own flag is still on; only the parent keeps it inactive, and that is enough to
    // hold back OnCreate.
    auto& rec = child.AddComponent<Recorder>("C");
    EXPECT_FALSE(child.ActiveInHierarchy());
    Step(3);
    EXPECT_TRUE(Journal::Lines().empty()) << "a component on an inactive object is not even created";

    parent.SetActive(true);
    Step();
    parent.SetActive(false);
    Step(2);
    parent.SetActive(true);
    Step();
    // OnCreate and OnStart appear once, while OnEnable comes back with each activation.
    EXPECT_EQ(Journal::Lines(), (Lines{"C.OnCreate", "C.OnEnable", "C.OnStart", "C.OnUpdate", "C.OnLateUpdate",
                                       "C.OnDisable", "C.OnEnable", "C.OnUpdate", "C.OnLateUpdate"}));
    // Only the two single steps taken while the parent was active count; the 3 + 2 inactive ones
    // do not.
    EXPECT_EQ(rec.updates, 2);
}

TEST_F(LifecycleTest, ComponentHidingItsObjectInOnCreateGetsNoEnableStartOrUpdate) {
    auto& o = SceneObject::Create("o");
    o.AddComponent<HidesItselfOnCreate>();
    // The object is already inactive by now, so this recorder is not created until the later
    // SetActive(true).
    auto& rec = o.AddComponent<Recorder>("R");
    Step(2);
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_TRUE(Journal::Lines().empty());
    o.SetActive(true);
    Step();
    // HidesItselfOnCreate has had its OnCreate, so activating again does not hide the object a
    // second time and the recorder gets its update.
    EXPECT_EQ(rec.updates, 1);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesOnly) {
    auto& o = SceneObject::Create("o");
    auto& a = o.AddComponent<Recorder>("A");
    auto& b = o.AddComponent<Recorder>("B");
    Step();
    a.SetEnabled(false);
    Step(2);
    EXPECT_EQ(a.updates, 1);
    // One step before the disable and two after it; the disabled neighbour stays at 1.
    EXPECT_EQ(b.updates, 3);
    // Filtered to this component's lines, since B keeps writing after it.
    EXPECT_EQ(Journal::Only("A.").back(), "A.OnDisable");
}

TEST_F(LifecycleTest, DestroyedHandlesReadAbsentAndDeferredDiffersFromImmediate) {
    auto& deferred = SceneObject::Create("deferred");
    auto& child = SceneObject::Create("child", deferred);
    // The handles are taken before the destruction, so they show how an existing handle changes
    // afterwards.
    Ref<SceneObject> dRef(deferred), childRef(child);
    Ref<Recorder> comp(child.AddComponent<Recorder>("C"));
    Destroy(deferred);
    EXPECT_TRUE(dRef) << "live until the end of the frame";
    EXPECT_TRUE(deferred.IsPendingDestroy());
    Step();
    EXPECT_FALSE(dRef);
    // Destroying the parent takes the child and its component along, though neither was named in
    // the call.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_EQ(dRef.Get(), nullptr);

    auto& now = SceneObject::Create("now");
    Ref<SceneObject> nRef(now);
    DestroyImmediate(now);
    // No Step in between: the handle reads absent and the name lookup fails as soon as the call
    // returns.
    EXPECT_FALSE(nRef);
    EXPECT_EQ(FindByName("now"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto& o = SceneObject::Create("o");
    auto& r = o.AddComponent<Recorder>("R");
    Destroy(r);
    // A component queued for destruction is still found until the frame ends.
    EXPECT_EQ(o.GetComponent<Recorder>(), &r);
    Step();
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Journal::Lines().back(), "R.OnDestroy");
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    auto& o = SceneObject::Create("o");
    // Added before the recorder on the same object, so the recorder's two updates show that a
    // throw does not cut short the remaining callbacks.
    o.AddComponent<Thrower>();
    auto& r = o.AddComponent<Recorder>("R");
    Step(2);
    EXPECT_EQ(r.updates, 2);
    // The message names the class, the callback and the exception text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in Thrower.OnUpdate: boom"));
}

TEST_F(LifecycleTest, LookupsSeeActiveObjectsOnlyEarliestCreatedFirst) {
    auto& first = SceneObject::Create("first");
    first.SetTag("Player");
    auto& second = SceneObject::Create("second");
    second.SetTag("Player");
    second.AddComponent<Recorder>("2");
    auto& third = SceneObject::Create("third");
    third.AddComponent<Recorder>("3");
    third.SetAsFirstSibling();  // sibling order does not change creation order
    EXPECT_EQ(FindWithTag("Player"), &first);
    EXPECT_EQ(FindObjectOfType<Recorder>()->label, "2");
    first.SetActive(false);
    EXPECT_EQ(FindWithTag("Player"), &second);
    second.SetActive(false);
    // Having an inactive owner is enough to hide a component from the lookup, so the later one is
    // returned.
    EXPECT_EQ(FindObjectOfType<Recorder>()->label, "3");
    EXPECT_EQ(FindWithTag("Nobody"), nullptr);
}

TEST_F(LifecycleTest, ChildrenLookupIsPreOrderAndIncludesInactiveOnRequest) {
    auto& root = SceneObject::Create("root");
    auto& a = SceneObject::Create("a", root);
    auto& a1 = SceneObject::Create("a1", a);
    auto& b = SceneObject::Create("b", root);
    a.AddComponent<Recorder>("a");
    a1.AddComponent<Recorder>("a1");
    b.AddComponent<Recorder>("b");
    a1.SetActive(false);
    auto labels = [](const std::vector<Recorder*>& v) {
        std::vector<std::string> out;
        for (auto* r : v) out.push_back(r->label);
        return out;
    };
    // Pre-order visits a, then its child a1, then the sibling b. Passing true admits the inactive
    // a1, which the call without an argument leaves out.
    EXPECT_EQ(labels(root.GetComponentsInChildren<Recorder>(true)), (Lines{"a", "a1", "b"}));
    EXPECT_EQ(labels(root.GetComponentsInChildren<Recorder>()), (Lines{"a", "b"}));
    EXPECT_EQ(root.Find("a/a1"), &a1);
    EXPECT_EQ(root.Find("a/zz"), nullptr);
    // The search starts at the object itself, so a1 finds its own recorder before the one on a.
    EXPECT_EQ(a1.GetComponentInParent<Recorder>()->label, "a1");
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    a.SetAsLastSibling();
    // With two children the last index is 1; moving b to the front has already put a there, and
    // this call must keep it so.
    EXPECT_EQ(root.GetChild(1), &a);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPoseAndFollowsTheNewParentsActivation) {
    auto& p = SceneObject::Create("p");
    p.GetTransform().SetPosition({10, 0, 0});
    p.GetTransform().SetEulerAngles({0, 90, 0});
    auto& c = SceneObject::Create("c");
    c.GetTransform().SetPosition({10, 0, 5});
    // Reparenting keeps the world pose, so the local pose is recomputed against the new parent.
    c.SetParent(&p);
    Vector3 world = c.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    Vector3 local = c.GetTransform().LocalPosition();
    // The world offset from the parent is (0, 0, 5). A 90 degree yaw turns local +X toward world
    // -Z, so this offset reads as x = -5 in the parent's space.
    EXPECT_NEAR(local.x, -5, 1e-4) << "parent yawed 90 degrees: +Z of the world is -X of the parent";
    p.SetActive(false);
    EXPECT_FALSE(c.ActiveInHierarchy());
    c.SetParent(nullptr);
    // The child's own flag was never cleared, so leaving the inactive parent makes it active
    // again.
    EXPECT_TRUE(c.ActiveInHierarchy());
}

TEST_F(LifecycleTest, OnlyEditsOfWatchedTransformsAreCountedApart) {
    auto& ui = SceneObject::Create("ui");
    auto& label = SceneObject::Create("label", ui);
    ui.GetTransform().SetWatched(true);
    label.GetTransform().SetWatched(true);
    auto& body = SceneObject::Create("body");
    // The counter is static and shared by all transforms, so only differences from this reading
    // mean anything.
    uint64_t before = Transform::WatchedRevision();
    body.GetTransform().SetPosition({1, 2, 3});
    EXPECT_EQ(Transform::WatchedRevision(), before) << "a body moving elsewhere";
    ui.GetTransform().SetLocalScale({2, 2, 2});
    // The edit must count although the parent's change has not been resolved yet; skipping
    // transforms that are already dirty would lose it and give a difference of 1.
    label.GetTransform().SetLocalPosition({1, 0, 0});  // while its parent is still dirty
    EXPECT_EQ(Transform::WatchedRevision(), before + 2);
}

TEST_F(LifecycleTest, TheRevisionClockMovesWithEveryEditThatChangesARevision) {
    auto& p = SceneObject::Create("p");
    auto& c = SceneObject::Create("c");
    auto& other = SceneObject::Create("other");
    // Edited after c was created, so that moving c under it has to change the revision of c.
    other.GetTransform().SetPosition({1, 0, 0});
    uint64_t clock = Transform::RevisionClock();
    const uint64_t childBefore = c.GetTransform().Revision();
    c.GetTransform().Position();  // reading changes nothing
    EXPECT_EQ(Transform::RevisionClock(), clock);
    c.SetParent(&other);  // under an object edited after it: its revision changes, so the clock moves
    EXPECT_GT(Transform::RevisionClock(), clock);
    EXPECT_NE(c.GetTransform().Revision(), childBefore);
    // No revision may run ahead of the clock, or a reader comparing only the clock could miss a
    // change.
    EXPECT_LE(c.GetTransform().Revision(), Transform::RevisionClock());
    clock = Transform::RevisionClock();
    p.GetTransform().SetLocalRotation(Quaternion::Identity);
    EXPECT_GT(Transform::RevisionClock(), clock);
    // After a direct edit the transform carries the clock's current value, as nothing else was
    // edited since.
    EXPECT_EQ(p.GetTransform().Revision(), Transform::RevisionClock());
}

TEST_F(LifecycleTest, LocalRotationsAreStoredNormalisedBitForBit) {
    // A unit quaternion is kept as it is; any other is normalised exactly as Normalize does.
    const Quaternion cases[] = {Quaternion::Identity,
                                Quaternion::Euler(10, 20, 30),
                                {0.5f, 0.5f, 0.5f, 0.5f},
                                {0.1f, 0.2f, 0.3f, 0.9f},
                                {0, 0, -0.0f, -2.0f},
                                {1e-9f, 0, 0, 0},
                                Quaternion::Euler(0.001f, 179.9f, -45)};
    auto& o = SceneObject::Create("o");
    // The cases include an exact unit (four squares of 0.25 sum to 1), one that is not (0.95), a
    // negative zero with length 2 and a value close to zero.
    for (const Quaternion& q : cases) {
        o.GetTransform().SetLocalRotation(q);
        const Quaternion stored = o.GetTransform().LocalRotation();
        const Quaternion expected = Quaternion::Normalize(q);
        // Comparing bytes tells -0.0 from 0.0 and catches a difference in the last bit, both of
        // which a tolerance would hide.
        EXPECT_EQ(std::memcmp(&stored, &expected, sizeof stored), 0) << q.x << " " << q.y << " " << q.z << " " << q.w;
    }
}
