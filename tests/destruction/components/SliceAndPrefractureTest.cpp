// Slicing along a world plane (through turned and stretched objects, again and again), the
// plane slicer's keys and highlight, and prefractured props frozen until a qualifying hit.

#include <gtest/gtest.h>

#include <cmath>

#include "destruction/components/PlaneSlicer.h"
#include "destruction/components/Prefracture.h"
#include "destruction/components/Slice.h"
#include "destruction/components/UnfreezeFragment.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "engine/core/Objects.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/destruction/components/DestructionTestSupport.h"

namespace {

using destruction_test::ChildrenOf;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

class SliceTest : public destruction_test::DestructionFixture {
protected:
    Slice& Sliceable(const std::string& name, Vector3 at, float mass = 1.0f) {
        SceneObject& o = MeshObject(name, *MeshPrimitives::Box({1, 1, 1}), at, mass);
        // Gravity is off, so a block set across a cutting plane does not fall away from it while
        // frames are stepped.
        o.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        return o.AddComponent<Slice>();
    }
};

struct PlaneCase {
    const char* name;
    Vector3 scale;
    Vector3 euler;
};
// GoogleTest finds this by argument lookup and prints the name of a failing case instead of the
// raw bytes of the struct.
void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }

class WorldPlaneTest : public SliceTest, public ::testing::WithParamInterface<PlaneCase> {};

// The pieces lie on either side of the world plane, and each reaches it.
TEST_P(WorldPlaneTest, CutsAlongTheWorldPlane) {
    const PlaneCase& c = GetParam();
    Slice& slice = Sliceable("Block", {2, 1, -1});
    // The pose is set before the cut, which takes its normal and origin in world space and has to
    // carry them into the block's own turned and stretched space. A normal carried over without
    // regard to an uneven scale such as (3, 0.5, 1.5) would come out tilted and fail the side
    // check below.
    slice.GetTransform().SetLocalScale(c.scale);
    slice.GetTransform().SetRotation(Quaternion::Euler(c.euler));
    const Vector3 normal = Vector3(1, 2, 0.5f).Normalized();
    // This point is (0.1, 0.05, 0) away from the block's centre. Along the normal that is about
    // 0.09, less than the smallest half extent in the cases, 0.25, so the plane passes through the
    // block in each pose.
    const Vector3 origin(2.1f, 1.05f, -1.0f);
    slice.ComputeSlice(normal, origin);

    ASSERT_TRUE(slice.fragmentRoot);
    EXPECT_EQ(slice.fragmentRoot->Name(), "BlockSlices");
    const auto pieces = ChildrenOf(*slice.fragmentRoot);
    ASSERT_EQ(pieces.size(), 2u) << c.name;
    for (size_t i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;  // the upper piece comes first
        float nearest = 1e9f;
        for (const Vector3& p : destruction_test::WorldVertices(*pieces[i])) {
            const float d = Vector3::Dot(normal, p - origin) * side;
            // Corners on the cut may land a hair across it through rounding between local and
            // world space, hence the small negative bound.
            EXPECT_GE(d, -2e-5f) << c.name << " piece " << i;
            nearest = std::min(nearest, std::fabs(d));
        }
        // The side check alone would pass for a piece that stops short of the plane; a vertex this
        // near shows that the cut runs along it.
        EXPECT_LT(nearest, 2e-5f) << c.name << " piece " << i;
    }
    EXPECT_FALSE(slice.Owner().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Poses, WorldPlaneTest,
                         ::testing::Values(PlaneCase{"Plain", {1, 1, 1}, {0, 0, 0}},
                                           PlaneCase{"TurnedAndScaled", {2, 2, 2}, {20, 35, -50}},
                                           PlaneCase{"TurnedAndStretched", {3, 0.5f, 1.5f}, {10, -60, 25}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliceTest, ReslicingCountsGenerationsAndCallsBackEveryTime) {
    Slice& slice = Sliceable("Loaf", {0, 0, 0});
    slice.sliceOptions->enableReslicing = true;
    // One further generation is allowed: the halves get a Slice of their own with
    // currentSliceCount 1, and the pieces cut from a half, having reached the limit, get none.
    slice.sliceOptions->maxResliceCount = 1;
    int completed = 0;
    slice.callbackOptions->onCompleted = std::make_shared<CompletedEvent>();
    slice.callbackOptions->onCompleted->AddListener([&] { ++completed; });
    slice.ComputeSlice(Vector3::Right, Vector3::Zero);
    const auto halves = ChildrenOf(*slice.fragmentRoot);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0]->Name(), "Fragment0");
    Slice* again = halves[0]->GetComponent<Slice>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentSliceCount, 1);
    again->ComputeSlice(Vector3::Up, halves[0]->GetTransform().Position());
    // The second cut hangs its pieces under the same root, after the two halves, so there are 2 +
    // 2 = 4 children and index 2 is the first piece of the second generation. The half that was
    // cut still counts as a child.
    const auto all = ChildrenOf(*slice.fragmentRoot);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2]->GetComponent<Slice>(), nullptr);
    // One call for the loaf and one for the half, which means that the callback passes on to the
    // pieces.
    EXPECT_EQ(completed, 2);
}

TEST_F(SliceTest, ThePlaneSlicerTurnsHighlightsAndSlicesWhatIsInFront) {
    engine::Material highlight("HighlightSlice", "HighlightSlice");
    SceneObject& slicer = MeshObject("Slicer", *MeshPrimitives::Box({2, 0.02f, 2}), {0, 0.5f, 0}, 0.0f);
    auto* reach = slicer.GetComponent<engine::BoxCollider>();
    reach->SetTrigger(true);
    reach->SetCenter({0, 0, 1});
    // Centred at z = 1 and 4 deep, the trigger reaches from z = -1 to 3 in the slicer's space,
    // while it stays as thin as the plate.
    reach->SetSize({2, 0.02f, 4});
    auto& planeSlicer = slicer.AddComponent<PlaneSlicer>();

    // Nothing in front: Shift does nothing.
    engine::InputFeed::Key(engine::KeyCode::LeftShift, true);
    Steps(1);
    engine::InputFeed::Key(engine::KeyCode::LeftShift, false);
    Steps(1);
    EXPECT_EQ(engine::FindByName("BlockSlices"), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));

    // A block crossing the plane is highlighted while it is in the volume.
    Slice& block = Sliceable("Block", {0, 0.4f, 1.2f});
    auto* renderer = block.GetComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(&highlight);
    Steps(2);
    const engine::Material* own = renderer->SharedMaterial();
    ASSERT_NE(own, &highlight);  // the renderer's own copy carries the plane
    EXPECT_EQ(own->Name(), "HighlightSlice (Instance)");
    EXPECT_EQ(own->GetVector("CutPlaneNormal"), Vector4(0, 1, 0, 0));
    EXPECT_EQ(own->GetVector("CutPlaneOrigin"), Vector4(0, 0.5f, 0, 0));

    // Q turns the plane about its forward axis, one degree per frame.
    engine::InputFeed::Key(engine::KeyCode::Q, true);
    // Ten frames at a RotationSensitivity of 1 give 10 degrees; the extra frame after the release
    // must add nothing.
    Steps(10);
    engine::InputFeed::Key(engine::KeyCode::Q, false);
    Steps(1);
    EXPECT_NEAR(Vector3::Angle(slicer.GetTransform().Up(), Vector3::Up), 10.0f, 0.01f);
    // Angle has no sign, so it is this product that fixes the direction: Q tips the slicer's up
    // axis to the left.
    EXPECT_GT(Vector3::Dot(slicer.GetTransform().Up(), Vector3::Left), 0.0f);

    // Shift slices it along the turned plane and moves the highlight out of reach.
    engine::InputFeed::Key(engine::KeyCode::LeftShift, true);
    Steps(1);
    EXPECT_FALSE(block.Owner().ActiveSelf());
    SceneObject* root = engine::FindByName("BlockSlices");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_TRUE(std::isinf(own->GetVector("CutPlaneOrigin").x));
    EXPECT_EQ(planeSlicer.RotationSensitivity, 1.0f);
}

TEST_F(SliceTest, LeavingTheVolumeMovesTheHighlightAway) {
    engine::Material highlight("HighlightSliceGlow");
    engine::Material plain("Stone");
    SceneObject& slicer = MeshObject("Slicer", *MeshPrimitives::Box({2, 0.02f, 2}), {0, 0.5f, 0}, 0.0f);
    slicer.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    slicer.AddComponent<PlaneSlicer>();
    Slice& lit = Sliceable("Lit", {0, 0.4f, 0});
    lit.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&highlight);
    // Both blocks cross the plane, and the material decides. A name that begins with
    // HighlightSlice but goes on differently still gets the plane, while Stone must not receive
    // the property.
    Slice& unlit = Sliceable("Unlit", {0.8f, 0.4f, 0.6f});
    unlit.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&plain);
    Steps(2);
    EXPECT_EQ(lit.GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetVector("CutPlaneOrigin"),
              Vector4(0, 0.5f, 0, 0));
    EXPECT_FALSE(unlit.GetComponent<engine::MeshRenderer>()->SharedMaterial()->HasProperty("CutPlaneOrigin"));
    lit.GetComponent<engine::Rigidbody>()->SetVelocity({0, 20, 0});
    Steps(10);
    // Above y = 2 even a tumbling unit block has its lowest corner over 1.1, clear of the trigger
    // at 0.5, so the exit must have taken place before the material is read.
    ASSERT_GT(lit.GetTransform().Position().y, 2.0f);
    EXPECT_TRUE(
        std::isinf(lit.GetComponent<engine::MeshRenderer>()->SharedMaterial()->GetVector("CutPlaneOrigin").y));
}

class PrefractureTest : public destruction_test::DestructionFixture {
protected:
    Prefracture& Prop(bool unfreezeAll) {
        SceneObject& o = MeshObject("Stack", *MeshPrimitives::Box({1, 1, 1}), {0, 0.5f, 0}, 6.0f);
        auto& p = o.AddComponent<Prefracture>();
        p.fractureOptions->fragmentCount = 5;
        // The force of a hit is taken as its impulse over one physics step, so the tests below
        // pass force times kStep to Hit.
        p.triggerOptions->minimumCollisionForce = 500.0f;
        p.prefractureOptions->unfreezeAll = unfreezeAll;
        p.callbackOptions->onCompleted = std::make_shared<CompletedEvent>();
        // The counter goes up for the fracture itself and again for a release, so expectations on
        // it are running totals.
        p.callbackOptions->onCompleted->AddListener([this] { ++completed; });
        return p;
    }
    static engine::Collision Hit(float impulse) {
        engine::Collision c;
        c.impulse = Vector3(impulse, 0, 0);
        c.contacts.emplace_back();
        return c;
    }
    int completed = 0;
};

TEST_F(PrefractureTest, AtRunTimeTheCommandDoesNothing) {
    Prefracture& p = Prop(true);
    // This is the call that must leave no trace while the program runs; the tests below use
    // ComputeFractureWhileAuthoring to get their pieces.
    p.ComputeFracture();
    EXPECT_FALSE(p.fragmentRoot);
    EXPECT_TRUE(p.Owner().ActiveSelf());
    EXPECT_EQ(completed, 0);
}

TEST_F(PrefractureTest, FragmentsStayFrozenUntilAQualifyingHitReleasesTheWholeSet) {
    Ground();
    Prefracture& p = Prop(true);
    p.ComputeFractureWhileAuthoring();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(p.Owner().ActiveSelf());
    const auto fragments = ChildrenOf(*p.fragmentRoot);
    ASSERT_EQ(fragments.size(), 5u);
    std::vector<Vector3> start;
    for (SceneObject* f : fragments) {
        ASSERT_NE(f->GetComponent<UnfreezeFragment>(), nullptr);
        EXPECT_EQ(f->GetComponent<engine::Rigidbody>()->Constraints(), engine::RigidbodyConstraints::FreezeAll);
        start.push_back(f->GetTransform().Position());
    }
    // Gravity and the pieces' own contacts move nothing; a soft knock frees nothing.
    Steps(50);
    auto* knocked = fragments[2]->GetComponent<UnfreezeFragment>();
    // The impulse 500 * kStep stands for a force equal to the minimum of 500, which is not enough:
    // a hit has to exceed it.
    knocked->OnCollisionEnter(Hit(500.0f * kStep));
    for (size_t i = 0; i < fragments.size(); ++i) {
        EXPECT_EQ(fragments[i]->GetTransform().Position(), start[i]) << i;
        EXPECT_TRUE(fragments[i]->GetComponent<UnfreezeFragment>()->isFrozen) << i;
    }
    EXPECT_EQ(completed, 1);

    // A hard one frees them all and says so once; later hits do nothing.
    knocked->OnCollisionEnter(Hit(600.0f * kStep));
    // One from the fracture and one from the release of all five; a call for each fragment would
    // give 6.
    EXPECT_EQ(completed, 2);
    for (SceneObject* f : fragments) {
        EXPECT_FALSE(f->GetComponent<UnfreezeFragment>()->isFrozen);
        EXPECT_EQ(f->GetComponent<engine::Rigidbody>()->Constraints(), engine::RigidbodyConstraints::None);
    }
    fragments[0]->GetComponent<UnfreezeFragment>()->OnCollisionEnter(Hit(1e6f));
    EXPECT_EQ(completed, 2);
    Steps(30);
    float lowest = 1e9f;
    for (SceneObject* f : fragments) lowest = std::min(lowest, f->GetTransform().Position().y);
    EXPECT_LT(lowest, start[0].y);  // they fall apart now
}

TEST_F(PrefractureTest, WithoutUnfreezeAllOnlyTheHitFragmentGoes) {
    Prefracture& p = Prop(false);
    p.triggerOptions->filterCollisionsByTag = true;
    p.triggerOptions->triggerAllowedTags = {"Player"};
    p.ComputeFractureWhileAuthoring();
    const auto fragments = ChildrenOf(*p.fragmentRoot);
    SceneObject& car = SceneObject::Create("Car");
    car.SetTag("Enemy");
    auto& carCollider = car.AddComponent<engine::BoxCollider>();
    fragments[1]->GetComponent<UnfreezeFragment>()->OnTriggerEnter(carCollider);
    EXPECT_TRUE(fragments[1]->GetComponent<UnfreezeFragment>()->isFrozen);
    // Same fragment, same collider: the tag is the only thing that changes between the refused and
    // the accepted touch.
    car.SetTag("Player");
    fragments[1]->GetComponent<UnfreezeFragment>()->OnTriggerEnter(carCollider);
    int frozen = 0;
    for (SceneObject* f : fragments) frozen += f->GetComponent<UnfreezeFragment>()->isFrozen ? 1 : 0;
    EXPECT_EQ(frozen, 4);
    EXPECT_FALSE(fragments[1]->GetComponent<UnfreezeFragment>()->isFrozen);
}

}  // namespace
