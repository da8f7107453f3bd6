// The destruction content: props built by the content builders break when something heavy is
// driven into them, the prefractured crate waits frozen for its hit, and the fracture scene
// comes up complete from its data.

#include <gtest/gtest.h>

#include "content/destruction/DestructionContent.h"
#include "content/destruction/PropTemplates.h"
#include "destruction/components/ChunkRuntimeInfo.h"
#include "destruction/components/Fracture.h"
#include "destruction/components/FractureObject.h"
#include "destruction/components/UnfreezeFragment.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/MeshFilter.h"
#include "tests/destruction/components/DestructionTestSupport.h"

namespace {

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

// Tests place a prop at z = 4 or nearby, let it settle, then send a block at it from z = -2 and
// step until the prop reacts or a frame limit runs out.
class DestructionContentTest : public destruction_test::DestructionFixture {
protected:
    // Registration comes before the test body, so the builders have their content ready when a
    // test first places something.
    DestructionContentTest() { content::RegisterDestructionContent(); }

    // A 1500 kg block on the ground, driven along +z at `speed`.
    SceneObject& Driven(Vector3 at, float speed) {
        SceneObject& car = SceneObject::Create("Car");
        car.SetTag("Player");
        // Half the block's height is 0.6, so an offset of 0.61 starts it 1 cm above the ground
        // instead of touching or overlapping it.
        car.GetTransform().SetPosition(at + Vector3(0, 0.61f, 0));
        car.AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.2f, 3.6f});
        auto& body = car.AddComponent<Rigidbody>();
        body.SetMass(1500.0f);
        // The speed is given once and not renewed, so friction and impacts slow the block as they
        // would a coasting body.
        body.SetVelocity({0, 0, speed});
        return car;
    }
};

TEST_F(DestructionContentTest, AHeavyBodyDrivenIntoACrateBreaksIt) {
    Ground();
    SceneObject* crate = content::PlaceCrate({0, 0, 4}, 15.0f);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Name(), "Crate");
    Steps(30);  // it settles without breaking
    EXPECT_TRUE(crate->ActiveSelf());
    // The block's front starts at -2 + 1.8 = -0.2 and moves 0.2 m a frame. It needs about 21
    // frames to reach z = 4, well within the 60 allowed.
    Driven({0, 0, -2}, 10.0f);
    for (int i = 0; i < 60 && crate->ActiveSelf(); ++i) Steps(1);
    EXPECT_FALSE(crate->ActiveSelf());
    // The crate itself is switched off when it breaks; its pieces hang under a separate object,
    // which is why they are looked up by name.
    SceneObject* fragments = engine::FindByName("CrateFragments");
    ASSERT_NE(fragments, nullptr);
    EXPECT_GE(fragments->ChildCount(), 8);
    EXPECT_EQ(fragments->GetChild(0)->Name(), "Fragment0");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(DestructionContentTest, ABarrelAndAFenceBreakToo) {
    Ground();
    SceneObject* barrel = content::PlaceBarrel({-3, 0, 4});
    SceneObject* fence = content::PlaceFence({3, 0, 4});
    ASSERT_TRUE(barrel && fence);
    // The signed volume complements the check for closedness: a closed mesh whose triangles all
    // face inwards would pass the first and give a negative volume.
    double volume = 0;
    EXPECT_EQ(destruction_test::ClosedProblem(destruction_test::MeshOf(*barrel), &volume), "");
    EXPECT_GT(volume, 0.0);
    EXPECT_EQ(destruction_test::ClosedProblem(destruction_test::MeshOf(*fence), &volume), "");
    EXPECT_GT(volume, 0.0);
    Steps(20);
    // The lanes at x = -3 and x = 3 are 6 m apart and each block is 1.8 m wide, so the two hits do
    // not disturb each other.
    Driven({-3, 0, -2}, 10.0f);
    Driven({3, 0, -2}, 10.0f);
    // The loop waits for both props, and its limit is higher than the crate's because the fence
    // spends one frame on each cut.
    for (int i = 0; i < 80 && (barrel->ActiveSelf() || fence->ActiveSelf()); ++i) Steps(1);
    EXPECT_FALSE(barrel->ActiveSelf());
    EXPECT_FALSE(fence->ActiveSelf());
    // The fence breaks one cut per frame and splits its pieces into posts and rails.
    ASSERT_NE(engine::FindByName("FenceFragments"), nullptr);
    EXPECT_GT(engine::FindByName("FenceFragments")->ChildCount(), 5);
}

TEST_F(DestructionContentTest, ThePrefracturedCrateWaitsFrozenForAHardHit) {
    Ground();
    SceneObject* prop = content::PlacePrefracturedCrate({0, 0, 4});
    ASSERT_NE(prop, nullptr);
    SceneObject* fragments = prop->Find("CrateFragments");
    ASSERT_NE(fragments, nullptr);
    ASSERT_EQ(fragments->ChildCount(), 10);
    // Whole crate and fragments exist side by side in the prefractured prop, so the whole one must
    // be off or both would occupy the same space.
    EXPECT_FALSE(prop->Find("Crate")->ActiveSelf());
    // These 40 frames, 0.8 s, show that gravity and resting contact do not release the pieces.
    Steps(40);
    for (SceneObject* f : destruction_test::ChildrenOf(*fragments))
        EXPECT_TRUE(f->GetComponent<UnfreezeFragment>()->isFrozen) << f->Name();
    Driven({0, 0, -2}, 10.0f);
    // In 40 frames the block could cover 8 m, enough to reach the crate and leave some frames for
    // the release to spread to all ten pieces, including those it did not touch.
    Steps(40);
    for (SceneObject* f : destruction_test::ChildrenOf(*fragments))
        EXPECT_FALSE(f->GetComponent<UnfreezeFragment>()->isFrozen) << f->Name();
    // Copies share the baked meshes; destroying one copy leaves the template's meshes.
    const engine::Mesh* baked = &destruction_test::MeshOf(*fragments->GetChild(0));
    engine::Destroy(*prop);
    Steps(1);
    SceneObject* again = content::PlacePrefracturedCrate({5, 0, 4});
    // The mesh addresses are compared, not the contents: a rebuilt mesh with equal vertices would
    // fail here.
    EXPECT_EQ(&destruction_test::MeshOf(*again->Find("CrateFragments")->GetChild(0)), baked);
}

TEST_F(DestructionContentTest, TheChunkWallBreaksWhereTheCarHitsIt) {
    Ground();
    SceneObject* wall = content::PlaceChunkWall({0, 0, 4});
    ASSERT_NE(wall, nullptr);
    auto* prop = wall->GetComponent<FractureObject>();
    Steps(2);
    ASSERT_TRUE(prop->fractureInitialized);
    EXPECT_EQ(wall->GetComponentsInChildren<ChunkRuntimeInfo>(true).size(), 100u);
    Driven({0, 0, -2}, 10.0f);
    for (int i = 0; i < 60 && !prop->fractureActivated; ++i) Steps(1);
    ASSERT_TRUE(prop->fractureActivated);
    Steps(30);
    int onFractureLayer = 0, brokenOff = 0;
    // This search skips inactive chunks, so the total of 100 below also requires the whole wall to
    // be switched on.
    for (ChunkRuntimeInfo* c : wall->GetComponentsInChildren<ChunkRuntimeInfo>()) {
        onFractureLayer += c->Owner().Layer() == content::kFractureLayerIndex ? 1 : 0;
        brokenOff += c->isBrokenOff() ? 1 : 0;
    }
    EXPECT_GT(brokenOff, 0);
    // A chunk leaves the fracture layer when it breaks off, so the two counts divide the wall: 12
    // broken off, for example, would leave 88 on the layer.
    EXPECT_EQ(onFractureLayer + brokenOff, 100);
    // Each chunk that broke off left a puff of debris, which clears itself away.
    EXPECT_EQ(static_cast<int>(engine::detail::ActiveByCreation([](const SceneObject& o) {
                  return o.Name() == "ChunkDebris (Clone)";
              }).size()),
              brokenOff);
    // The puffs had to be present after the 30 frames above, and must be gone after 60 more, 1.2 s
    // later.
    Steps(60);
    EXPECT_EQ(engine::FindByName("ChunkDebris (Clone)"), nullptr);
    EXPECT_EQ(engine::Layers::LayerToName(content::kFractureLayerIndex), "Fracture");
}

TEST_F(DestructionContentTest, TheFractureSceneComesUpFromItsData) {
    content::BuildFractureScene();
    for (const char* name : {"Ground", "PlayerSpawn", "Ram", "Crate", "Barrel", "Fence", "PrefracturedCrate",
                             "ChunkWall", "PlaneSlicer", "SliceBlock"})
        EXPECT_NE(engine::FindByName(name), nullptr) << name;
    EXPECT_EQ(engine::FindAllWithTag("Player").size(), 1u);
    Steps(60);  // everything settles; nothing breaks by itself
    // The count of six includes the crates and barrels that share a name, which the lookups by
    // name above cannot tell apart.
    EXPECT_EQ(engine::FindObjectsOfType<Fracture>().size(), 6u);  // three crates, two barrels, a fence
    EXPECT_FALSE(engine::FindObjectOfType<FractureObject>()->fractureActivated);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));

    // A caller's driver takes the spawn point instead of the ram.
    SceneObject* placedAt = nullptr;
    // The callback receives the spawn object itself, and its address is kept to check that it was
    // called and where the spawn lies.
    content::BuildFractureScene({[&](SceneObject& spawn) { placedAt = &spawn; }});
    ASSERT_NE(placedAt, nullptr);
    EXPECT_EQ(placedAt->GetTransform().Position(), Vector3(0, 0, -12));
}

}  // namespace
