// The fragmenter on real scene objects: piece counts and closed volumes, names and parents,
// masses, floating parts, the one-cut-per-frame routine and where pieces are placed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "destruction/components/Fragmenter.h"
#include "destruction/components/FragmentTemplate.h"
#include "destruction/components/OwnedMesh.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "engine/base/Random.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "tests/destruction/components/DestructionTestSupport.h"

namespace {

using destruction_test::ChildrenOf;
using destruction_test::MeshOf;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Shared ground for cutting tests: Make prepares the three objects that Fragmenter needs, a test
// cuts the source, and the pieces are then read back as children of the root. The order of those
// children matters, as several tests pick a piece by its index.
class FragmenterTest : public destruction_test::DestructionFixture {
protected:
    // A source object, a fragment template made from it and a root with its pose.
    struct Setup {
        // Plain pointers that own nothing: the objects belong to the scene, and a pointer is stale
        // once its object is destroyed.
        SceneObject* source;
        SceneObject* fragmentTemplate;
        SceneObject* root;
    };
    // The shell is the pattern for each piece and takes its body from the source, so the source
    // needs its mesh and mass before the shell is made.
    Setup Make(const engine::MeshData& mesh, float mass = 1.0f, Vector3 at = Vector3::Zero) {
        SceneObject& source = MeshObject("Source", mesh, at, mass);
        // Keeps the source in place in the tests that step frames, where it would otherwise fall
        // while being cut.
        source.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        SceneObject& shell = FragmentTemplate::CreateShell(source, "Fragment", nullptr);
        FragmentTemplate::AddBody(shell, source, true);
        return {&source, &shell, &FragmentTemplate::CreateRoot(source, "Fragments")};
    }
};

struct FractureCase {
    const char* name;
    int shape;  // 0 box, 1 sphere, 2 torus
    int fragmentCount;
    uint32_t seed;
};
// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes instead of its name.
void PrintTo(const FractureCase& c, std::ostream* os) { *os << c.name; }

class FractureClosedTest : public FragmenterTest, public ::testing::WithParamInterface<FractureCase> {};

// A closed mesh cut into k pieces gives k closed fragments whose volumes add up to the source's.
TEST_P(FractureClosedTest, GivesClosedFragmentsThatAddUpToTheSource) {
    const FractureCase& c = GetParam();
    // Must come before the fracture: with the random state fixed, a failing case can be run again
    // with the same cuts.
    engine::Random::InitState(c.seed);
    const std::unique_ptr<engine::MeshData> mesh = c.shape == 0   ? MeshPrimitives::Box({2, 1, 3})
                                                   : c.shape == 1 ? MeshPrimitives::UvSphere(1.0f, 24, 12)
                                                                  : MeshPrimitives::Torus(1.0f, 0.35f, 24, 12);
    Setup s = Make(*mesh);
    FractureOptions options;
    options.fragmentCount = c.fragmentCount;
    Fragmenter::Fracture(*s.source, options, *s.fragmentTemplate, *s.root, false, "");

    double sourceVolume = 0;
    // ClosedProblem returns an empty text for a closed mesh and hands back the volume through the
    // pointer. The source is checked first, since its volume is the yardstick for the sum and
    // means little for an open mesh.
    ASSERT_EQ(destruction_test::ClosedProblem(*mesh, &sourceVolume), "");
    const auto fragments = ChildrenOf(*s.root);
    ASSERT_EQ(static_cast<int>(fragments.size()), c.fragmentCount);
    double total = 0;
    for (size_t i = 0; i < fragments.size(); ++i) {
        // Numbers follow the order of the children without gaps, starting at 0.
        EXPECT_EQ(fragments[i]->Name(), engine::Format("Fragment{0}", static_cast<int64_t>(i)));
        double volume = 0;
        EXPECT_EQ(destruction_test::ClosedProblem(MeshOf(*fragments[i]), &volume), "")
            << c.name << ", fragment " << i;
        // A piece with no volume would not disturb the sum below, so it has to be caught here.
        EXPECT_GT(volume, 0.0) << c.name << ", fragment " << i;
        total += volume;
    }
    // The tolerance is relative: the 2 x 1 x 3 box has volume 6, so its pieces may be off by
    // 0.0006 in total.
    EXPECT_NEAR(total, sourceVolume, 1e-4 * sourceVolume) << c.name;
}

// Fields are name, shape, fragment count and seed: Box10 is shape 0 cut into 10 with seed 2. The
// last argument makes the name part of the test's name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, FractureClosedTest,
                         ::testing::Values(FractureCase{"Box2", 0, 2, 1}, FractureCase{"Box10", 0, 10, 2},
                                           FractureCase{"Sphere7", 1, 7, 3}, FractureCase{"Sphere16", 1, 16, 4},
                                           FractureCase{"Torus12", 2, 12, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same on many random fracture sequences: every fragment closed, volumes adding up.
TEST_F(FragmenterTest, ManyRandomFracturesGiveOnlyClosedFragments) {
    const std::unique_ptr<engine::MeshData> shapes[] = {MeshPrimitives::UvSphere(1.0f, 32, 16),
                                                        MeshPrimitives::Torus(1.0f, 0.4f, 32, 16),
                                                        MeshPrimitives::Box({1, 2, 0.5f})};
    // Problems are counted and reported once at the end, with the first one described. With 12
    // seeds, 3 shapes and 12 fragments asked for each time, a message per fragment could run to
    // hundreds.
    int open = 0, fragments = 0;
    std::string first;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (const auto& shape : shapes) {
            // Set again for each shape, so a seed and shape give the same cuts whatever ran before
            // them.
            engine::Random::InitState(seed);
            Setup s = Make(*shape);
            FractureOptions options;
            options.fragmentCount = 12;
            Fragmenter::Fracture(*s.source, options, *s.fragmentTemplate, *s.root, false, "");
            double sourceVolume = 0, total = 0;
            destruction_test::ClosedProblem(*shape, &sourceVolume);
            for (SceneObject* f : ChildrenOf(*s.root)) {
                double volume = 0;
                const std::string problem = destruction_test::ClosedProblem(MeshOf(*f), &volume);
                ++fragments;
                total += volume;
                if (!problem.empty()) {
                    ++open;
                    if (first.empty()) first = engine::Format("seed {0}: {1}", static_cast<int64_t>(seed), problem);
                }
            }
            // Ten times looser than in the test above, for more and finer shapes.
            EXPECT_NEAR(total, sourceVolume, 1e-3 * sourceVolume) << "seed " << seed;
            // No frame runs inside this loop, so a deferred destroy would let the objects of all
            // 36 rounds pile up.
            engine::DestroyImmediate(*s.root);
            engine::DestroyImmediate(*s.source);
        }
    }
    EXPECT_EQ(open, 0) << open << " of " << fragments << " fragments open; the first: " << first;
}

TEST_F(FragmenterTest, EachFragmentIsAFullCloneWithItsOwnMeshColliderAndPose) {
    SceneObject& source = MeshObject("Crate", *MeshPrimitives::Box({1, 1, 1}), {3, 2, 1});
    // A scale other than 1 shows where it ends up: the root must stay at 1 and each fragment must
    // carry the 2 itself. If both had it, the pieces would be four times the size of the mesh.
    source.GetTransform().SetLocalScale({2, 2, 2});
    source.SetTag("Prop");
    SceneObject& shell = FragmentTemplate::CreateShell(source, "Fragment", nullptr);
    FragmentTemplate::AddBody(shell, source, true);
    SceneObject& root = FragmentTemplate::CreateRoot(source, "Fragments");
    FractureOptions options;
    options.fragmentCount = 3;
    Fragmenter::Fracture(source, options, shell, root, true, "/nowhere");

    EXPECT_EQ(root.Name(), "CrateFragments");
    EXPECT_EQ(root.GetTransform().Position(), Vector3(3, 2, 1));
    EXPECT_EQ(root.GetTransform().LocalScale(), Vector3::One);
    const auto fragments = ChildrenOf(root);
    ASSERT_EQ(fragments.size(), 3u);
    for (SceneObject* f : fragments) {
        EXPECT_EQ(f->Tag(), "Prop");
        // The root already stands at the source's position, so a fragment adds no offset; its
        // vertices are laid out as in the source's mesh.
        EXPECT_EQ(f->GetTransform().LocalPosition(), Vector3::Zero);
        EXPECT_EQ(f->GetTransform().LocalScale(), Vector3(2, 2, 2));
        const engine::Mesh& mesh = MeshOf(*f);
        EXPECT_EQ(mesh.Name().size(), 36u);  // a GUID: 8-4-4-4-12
        EXPECT_EQ(mesh.Name()[8], '-');
        // The source's surface and the cut faces are kept in separate submeshes.
        EXPECT_EQ(mesh.SubMeshCount(), 2);
        auto* collider = f->GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->Convex());
        EXPECT_EQ(collider->SharedMesh(), &mesh);
        EXPECT_TRUE(collider->InWorld());
    }
    // A fragment's mesh goes with its object.
    Ref<engine::Mesh> mesh(const_cast<engine::Mesh*>(&MeshOf(*fragments[0])));
    engine::Destroy(*fragments[0]);
    // Destroy takes effect when the frame runs, so the mesh is checked only after a step.
    Steps(1);
    EXPECT_FALSE(mesh);
}

TEST_F(FragmenterTest, AFinelyMadePieceCollidesThroughItsOwnMesh) {
    // The physics module caps the hull of a fine mesh itself: no second mesh is made for it.
    Setup s = Make(*MeshPrimitives::UvSphere(1.0f, 64, 32));
    SliceOptions options;
    Fragmenter::Slice(*s.source, Vector3::Up, Vector3::Zero, options, *s.fragmentTemplate, *s.root);
    // The piece on the side the normal points to is the first child, here the upper half.
    SceneObject& upper = *ChildrenOf(*s.root)[0];
    const engine::Mesh& mesh = MeshOf(upper);
    // Guards the test itself: with a coarse mesh there would be no hull to cap and the checks
    // below would prove nothing.
    ASSERT_GT(mesh.VertexCount(), 1000);
    const auto* collider = upper.GetComponent<engine::MeshCollider>();
    EXPECT_EQ(collider->SharedMesh(), &mesh);
    EXPECT_TRUE(collider->Convex());
    EXPECT_EQ(upper.GetComponent<OwnedMesh>()->Count(), 1);
    // Its surface is where the mesh is: the top of the dome, and its rim on the cut.
    s.source->SetActive(false);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, Vector3::Down, &hit));
    EXPECT_EQ(hit.GetObject(), &upper);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
    // Just above the cut at y = 0, where the sphere's radius is still about 0.999. A hull that
    // lost its rim would be hit further in.
    ASSERT_TRUE(engine::Physics::Raycast({5, 0.05f, 0}, Vector3::Left, &hit));
    EXPECT_NEAR(hit.point.x, 1.0f, 0.03f);
}

TEST_F(FragmenterTest, MassFollowsTheBoxOfEachPiece) {
    // Mass 10 over a 2 x 2 x 2 box; halves of 1 x 2 x 2 weigh 5 each.
    Setup s = Make(*MeshPrimitives::Box({2, 2, 2}), 10.0f);
    SliceOptions options;
    Fragmenter::Slice(*s.source, Vector3::Right, Vector3::Zero, options, *s.fragmentTemplate, *s.root);
    const auto fragments = ChildrenOf(*s.root);
    ASSERT_EQ(fragments.size(), 2u);
    for (SceneObject* f : fragments) {
        // The bounds are in the mesh's own space, and the mass is shared out by their volume: 4 of
        // 8 gives 5 of 10.
        EXPECT_EQ(MeshOf(*f).GetBounds().Size(), Vector3(1, 2, 2));
        EXPECT_FLOAT_EQ(f->GetComponent<engine::Rigidbody>()->Mass(), 5.0f);
    }
    EXPECT_EQ(destruction_test::ChildNames(*s.root), (std::vector<std::string>{"Fragment0", "Fragment1"}));
    // The upper piece (the side the normal points to) comes first.
    EXPECT_GT(MeshOf(*fragments[0]).GetBounds().center.x, 0.0f);
}

TEST_F(FragmenterTest, FloatingFragmentDetectionSplitsTheArmsOfAU) {
    // The cut at y = 2 passes through both arms, so the upper piece is one mesh in two separate
    // parts. With detection each part becomes its own fragment; without it they stay together as
    // one.
    for (bool detect : {true, false}) {
        Setup s = Make(destruction_test::UShape(), 9.0f);
        SliceOptions options;
        options.detectFloatingFragments = detect;
        Fragmenter::Slice(*s.source, Vector3::Up, Vector3(1.5f, 2.0f, 0.5f), options, *s.fragmentTemplate, *s.root);
        const auto fragments = ChildrenOf(*s.root);
        ASSERT_EQ(fragments.size(), detect ? 3u : 2u) << detect;
        if (detect) {
            // Both tips carry the mass of the whole upper piece's box: 3 x 1 x 1 of 3 x 3 x 1.
            EXPECT_FLOAT_EQ(fragments[0]->GetComponent<engine::Rigidbody>()->Mass(), 3.0f);
            EXPECT_FLOAT_EQ(fragments[1]->GetComponent<engine::Rigidbody>()->Mass(), 3.0f);
            EXPECT_EQ(MeshOf(*fragments[0]).GetBounds().Size(), Vector3(1, 1, 1));
        }
    }
}

TEST_F(FragmenterTest, FewOrNoCutsLeaveOneFragmentLikeTheSource) {
    struct Case {
        int fragmentCount;
        bool axes;
    };
    // Three ways to get no cut: a count of 0, a count of 1, and a count of 6 with no axis allowed
    // for the cutting planes.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{6, false}}) {
        Setup s = Make(*MeshPrimitives::Box({1, 2, 3}), 4.0f);
        FractureOptions options;
        options.fragmentCount = c.fragmentCount;
        options.xAxis = options.yAxis = options.zAxis = c.axes;
        Fragmenter::Fracture(*s.source, options, *s.fragmentTemplate, *s.root, false, "");
        const auto fragments = ChildrenOf(*s.root);
        ASSERT_EQ(fragments.size(), 1u) << c.fragmentCount;
        const engine::Mesh& mesh = MeshOf(*fragments[0]);
        const engine::Mesh& original = MeshOf(*s.source);
        // Compared exactly and in order: with no cut made, the mesh data must pass through
        // unchanged.
        EXPECT_EQ(mesh.Vertices(), original.Vertices());
        EXPECT_EQ(mesh.GetIndices(0), original.GetIndices(0));
        // The submesh for cut faces is there even when empty, so code that uses index 1 need not
        // ask whether anything was cut.
        ASSERT_EQ(mesh.SubMeshCount(), 2);
        EXPECT_TRUE(mesh.GetIndices(1).empty());
        EXPECT_FLOAT_EQ(fragments[0]->GetComponent<engine::Rigidbody>()->Mass(), 4.0f);
    }
}

TEST_F(FragmenterTest, AsyncCutsOncePerFrameAndCreatesEverythingInTheLastFrame) {
    Setup s = Make(*MeshPrimitives::UvSphere(1.0f, 16, 8));
    FractureOptions options;
    options.fragmentCount = 4;
    int completions = 0;
    int64_t completedIn = -1;
    // The routine needs a component to run on. It sits on the source, which has to last until the
    // cutting is done.
    auto& host = s.source->AddComponent<destruction_test::Host>();
    const int64_t started = engine->FrameCount();
    // The callback captures locals by reference, so the routine must have ended before the test
    // returns; the last check confirms that none is left running.
    host.StartRoutine(Fragmenter::FractureAsync(Ref<SceneObject>(s.source), options, Ref<SceneObject>(s.fragmentTemplate),
                                                Ref<SceneObject>(s.root), [&] {
                                                    ++completions;
                                                    completedIn = engine->FrameCount();
                                                    // Checked inside the callback to fix the order: the
                                                    // pieces exist before completion is announced.
                                                    EXPECT_EQ(s.root->ChildCount(), 4);
                                                }));
    for (int frame = 1; frame <= 2; ++frame) {
        Steps(1);
        EXPECT_EQ(s.root->ChildCount(), 0) << "frame " << frame;
    }
    Steps(1);
    EXPECT_EQ(s.root->ChildCount(), 4);
    EXPECT_EQ(completions, 1);
    // Four fragments need three cuts at one per frame, so completion falls three frames after the
    // start.
    EXPECT_EQ(completedIn, started + 3);
    // Further frames, to show that the callback does not come a second time.
    Steps(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}

TEST_F(FragmenterTest, AsyncGivesUpWhenItsParentGoesMidway) {
    Setup s = Make(*MeshPrimitives::Box({1, 1, 1}));
    FractureOptions options;
    options.fragmentCount = 5;
    bool completed = false;
    auto& host = s.source->AddComponent<destruction_test::Host>();
    host.StartRoutine(Fragmenter::FractureAsync(Ref<SceneObject>(s.source), options, Ref<SceneObject>(s.fragmentTemplate),
                                                Ref<SceneObject>(s.root), [&] { completed = true; }));
    // Destroyed after the routine has started but before its four cuts can finish, so the routine
    // has to notice that its target has gone.
    engine::Destroy(*s.root);
    // More frames than five fragments need, so a missing callback means that the routine gave up
    // and not that it was still busy.
    Steps(6);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "was destroyed while it was being cut"));
}

}  // namespace
