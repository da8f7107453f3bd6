// Ray, line, overlap and box-cast queries: nearest hits, distances, layer masks, triggers,
// and what is out of the world.

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace engine;

// Queries a scene of three boxes strung along +x, each made without a mass and so without a
// Rigidbody. SetUp builds the scene anew for each test and no test runs a physics step, so a query
// has to see colliders as soon as they are created, moved or switched off. The expected numbers
// come from the x extents, with each size centred on its position: Trigger spans 1.25 to 1.75,
// Near 2.5 to 3.5 and Far 5.5 to 6.5.
class QueryTest : public testing_support::PhysicsFixture {
protected:
    // Along +x: a trigger at 1.5, a box at 3 (default layer), a box at 6 on layer "Far".
    void SetUp() override {
        // Naming comes first, because NameToLayer below and GetMask in the ray test look the layer
        // up by this name.
        Layers::SetLayerName(8, "Far");
        Box("Trigger", {1.5f, 0, 0}, {0.5f, 0.5f, 0.5f}).GetComponent<BoxCollider>()->SetTrigger(true);
        Box("Near", {3, 0, 0});
        Box("Far", {6, 0, 0}).SetLayer(Layers::NameToLayer("Far"));
    }
};

// One filter setting and the hit it must give. The ray starts at the origin along +x, so
// `distance` is also the x of the hit point.
struct RayCase {
    const char* name;
    bool farLayerOnly;
    QueryTriggerInteraction triggers;
    const char* expected;
    float distance;
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, RaycastReportsTheNearestAcceptedHitAndItsDistance) {
    const RayCase& c = GetParam();
    const uint32_t mask = c.farLayerOnly ? Layers::GetMask({"Far"}) : kAllLayers;
    RaycastHit hit;
    // The direction has length 2 on purpose: distances are in world units, so Trigger is reported
    // at 1.25 and not at 0.625 direction lengths.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, &hit, 100, mask, c.triggers));
    EXPECT_EQ(hit.GetObject()->Name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

// Each distance is a near face, such as 3 - 0.5 = 2.5 for Near. The last row accepts triggers, so
// the mask alone must rule out Trigger and Near.
INSTANTIATE_TEST_SUITE_P(
    Filters, RaycastTest,
    ::testing::Values(RayCase{"TriggersHitByDefault", false, QueryTriggerInteraction::UseGlobal, "Trigger", 1.25f},
                      RayCase{"TriggersIgnored", false, QueryTriggerInteraction::Ignore, "Near", 2.5f},
                      RayCase{"MaskExcludesLayers", true, QueryTriggerInteraction::Collide, "Far", 5.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaysStopAtTheirLengthAndSkipWhatLeftTheWorld) {
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, nullptr, 1.0f));
    // A linecast takes an end point, not a direction: 2.4 stops short of Near's face at 2.5 and
    // 2.6 gets past it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {2.4f, 0, 0}, nullptr, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {2.6f, 0, 0}, nullptr, kAllLayers, QueryTriggerInteraction::Ignore));
    // A zero direction is answered with no hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::Zero));

    FindByName("Near")->SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, &hit, Mathf::Infinity, kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.GetObject()->Name(), "Far");
    // A moved object is found where it is now, before any step.
    FindByName("Far")->GetTransform().SetPosition({0, 0, 4});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapBoxAndSphereFindWhatTheyTouch) {
    // Sorted names make the comparison independent of the order in which colliders are found.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->Owner().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // The second argument is half extents: 2.2 ± 1 covers x from 1.2 to 3.2 and so touches both
    // boxes.
    EXPECT_EQ(names(Physics::OverlapBox({2.2f, 0, 0}, {1, 0.2f, 0.2f})), (std::vector<std::string>{"Near", "Trigger"}));
    EXPECT_EQ(names(Physics::OverlapBox({2.2f, 0, 0}, {1, 0.2f, 0.2f}, Quaternion::Identity, kAllLayers,
                                        QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Near"}));
    // Turned 90° the box reaches neither.
    EXPECT_TRUE(Physics::OverlapBox({2.2f, 0, 0}, {1, 0.2f, 0.2f}, Quaternion::Euler(0, 90, 0)).empty());
    // Far's top is at y = 0.5, so the gap is 0.7 here, inside the 0.75 radius, and 0.8 in the next
    // check.
    EXPECT_EQ(names(Physics::OverlapSphere({6, 1.2f, 0}, 0.75f)), (std::vector<std::string>{"Far"}));
    EXPECT_TRUE(Physics::OverlapSphere({6, 1.3f, 0}, 0.75f).empty());
    // The sphere is centred on Far, but the mask holds layer 0 alone and Far is on layer 8.
    EXPECT_TRUE(Physics::OverlapSphere({6, 0, 0}, 1, Layers::Bit(0)).empty());
}

TEST_F(QueryTest, BoxCastAllReportsEveryHitNearestFirst) {
    const auto hits = Physics::BoxCastAll({0, 0, 0}, {0.2f, 0.2f, 0.2f}, {1, 0, 0}, Quaternion::Identity, 10);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].GetObject()->Name(), "Trigger");
    EXPECT_EQ(hits[1].GetObject()->Name(), "Near");
    EXPECT_EQ(hits[2].GetObject()->Name(), "Far");
    // The distance is how far the cast box travels, so its half extent comes off: 2.5 - 0.2 = 2.3,
    // and 5.5 - 0.2 = 5.3 for Far.
    EXPECT_NEAR(hits[1].distance, 2.3f, 0.01f);
    EXPECT_NEAR(hits[2].distance, 5.3f, 0.01f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-2f);

    const auto shorter = Physics::BoxCastAll({0, 0, 0}, {0.2f, 0.2f, 0.2f}, {1, 0, 0}, Quaternion::Identity, 3,
                                             kAllLayers, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(shorter.size(), 1u);
    EXPECT_EQ(shorter[0].GetObject()->Name(), "Near");

    // Starting inside a collider reports it at distance 0.
    const auto inside = Physics::BoxCastAll({3, 0, 0}, {0.2f, 0.2f, 0.2f}, {0, 1, 0}, Quaternion::Identity, 5);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].distance, 0.0f);
    // With no surface crossed, the normal is the reverse of the cast direction.
    EXPECT_EQ(inside[0].normal, Vector3(0, -1, 0));
}

}  // namespace
