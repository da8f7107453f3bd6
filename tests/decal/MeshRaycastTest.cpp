// Aiming at a mesh: the nearest front face a ray meets, with the point, normal and UV there.

#include <gtest/gtest.h>

#include "decal/MeshRaycast.h"
#include "tests/decal/DecalTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Ray;
using engine::Vector3;

class MeshRaycastTest : public testing_support::EngineFixture {};

TEST_F(MeshRaycastTest, FindsTheFrontFaceUnderTheRayAndMissesFromBehind) {
    auto& plane = decal_test::MakePlane();
    plane.GetTransform().SetPosition({0, 2, 0});
    const auto hit = decal::RaycastMesh(plane, Ray({2.5f, 10, 7.5f}, Vector3::Down));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-5f);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit->uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hit->uv.y, 0.75f, 1e-5f);

    EXPECT_FALSE(decal::RaycastMesh(plane, Ray({2.5f, -10, 7.5f}, Vector3::Up)));      // from behind
    EXPECT_FALSE(decal::RaycastMesh(plane, Ray({12.5f, 10, 7.5f}, Vector3::Down)));    // beside it
    EXPECT_FALSE(decal::RaycastMesh(plane, Ray({2.5f, 10, 7.5f}, Vector3::Down), 5));  // too far
}

}  // namespace
