// Meshes and textures built in code: every shape is closed where it should be, wound the
// engine's way with normals outwards, sized as asked; textures show what they promise and tile.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/ProceduralMeshes.h"
#include "engine/render/ProceduralTextures.h"

namespace {

using namespace engine;

TEST(ProceduralMeshTest, ShapesAreWoundClockwiseFromOutsideWithOutwardNormals) {
    struct Case {
        const char* name;
        MeshData mesh;
        int triangles;
        Vector3 size;
    };
    const Case cases[] = {
        {"box", procedural::Box({2, 1, 4}), 12, {2, 1, 4}},
        {"cylinder", procedural::Cylinder(0.5f, 2.0f, 8), 8 * 4, {1, 2, 1}},
        {"wheel", procedural::Wheel(0.4f, 0.3f, 12), 12 * 4, {0.3f, 0.8f, 0.8f}},
        {"wedge", procedural::Wedge({2, 1, 3}), 8, {2, 1, 3}},
        {"plane", procedural::Plane({10, 20}, {4, 8}), 2, {10, 0, 20}},
        {"sphere", procedural::Sphere(1.0f, 12, 6), 12 * 6 * 2 - 24, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData& m = c.mesh;
        ASSERT_EQ(m.IndexCount(), c.triangles * 3);
        EXPECT_EQ(m.Normals().size(), m.Vertices().size());
        EXPECT_EQ(m.Colors().size(), m.Vertices().size());
        const Vector3 size = m.GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 0.02f);
        EXPECT_NEAR(size.y, c.size.y, 0.02f);
        EXPECT_NEAR(size.z, c.size.z, 0.02f);
        const auto& v = m.Vertices();
        Vector3 centre;  // the vertices' average lies inside every convex shape here
        for (const Vector3& p : v) centre += p / static_cast<float>(v.size());
        const auto& idx = m.IndexBuffer();
        for (size_t i = 0; i < idx.size(); i += 3) {
            const Vector3 a = v[idx[i]], b = v[idx[i + 1]], cc = v[idx[i + 2]];
            const Vector3 face = Vector3::Cross(b - a, cc - a);
            const Vector3 mid = (a + b + cc) / 3.0f;
            // Clockwise seen from outside: the face normal points away from the centre and
            // agrees with the vertex normals.
            if (std::string(c.name) != "plane") {
                EXPECT_GT(Vector3::Dot(face, mid - centre), 0.0f) << "triangle " << i / 3;
            }
            EXPECT_GT(Vector3::Dot(face, m.Normals()[idx[i]]), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(ProceduralMeshTest, BuilderPlacesColouredPartsInSubmeshes) {
    procedural::MeshBuilder car;
    car.Box({2, 0.6f, 4}, Color::Red, {0, 0.5f, 0});
    car.SetTransform(Matrix4x4::TRS({0, 1.1f, -0.3f}, Quaternion::Identity, {1, 1, 1}));
    car.Box({1.6f, 0.6f, 2}, Color::White).NextSubMesh().Wedge({1.6f, 0.4f, 1}, Color::Blue, {0, 0, 1.5f});
    const MeshData m = car.Build();
    ASSERT_EQ(m.SubMeshCount(), 2);
    EXPECT_EQ(m.GetSubMesh(0).indexCount, 72);
    EXPECT_EQ(m.GetSubMesh(1).indexStart, 72);
    EXPECT_EQ(m.GetSubMesh(1).indexCount, 24);
    EXPECT_NEAR(m.GetBounds().Max().y, 1.4f, 1e-5f);
    EXPECT_EQ(m.Colors().front(), Color::Red);
    EXPECT_EQ(m.Colors().back(), Color::Blue);
}

TEST(ProceduralMeshTest, TexturesShowTheirMarkingsAndTile) {
    procedural::RoadStyle style;
    auto road = procedural::RoadTexture(200, style);
    auto at = [](const Texture& t, int x, int y) { return *t.GetPixel(x, y); };
    auto same = [](Color a, Color b) {  // up to the 8-bit storage
        return std::fabs(a.r - b.r) < 0.004f && std::fabs(a.g - b.g) < 0.004f && std::fabs(a.b - b.b) < 0.004f;
    };
    EXPECT_TRUE(same(at(*road, 12, 50), style.edgeLine));        // 0.06 of the width in
    EXPECT_TRUE(same(at(*road, 200 - 13, 50), style.edgeLine));
    EXPECT_TRUE(same(at(*road, 100, 10), style.centreLine));     // a dash in the first half of each period
    EXPECT_FALSE(same(at(*road, 100, 60), style.centreLine));    // and a gap in the second
    const Color asphalt = at(*road, 50, 50);
    EXPECT_NEAR(asphalt.r, style.asphalt.r, 0.08f);

    // Seamless: across the wrap the colour steps no more than between neighbours inside.
    auto ground = procedural::GroundTexture(128);
    float inside = 0, across = 0;
    for (int y = 0; y < 128; ++y) {
        inside = std::max(inside, std::fabs(at(*ground, 64, y).g - at(*ground, 65, y).g));
        across = std::max(across, std::fabs(at(*ground, 127, y).g - at(*ground, 0, y).g));
    }
    EXPECT_LE(across, inside * 1.5f + 0.01f);

    auto checker = procedural::CheckerTexture(8, 2, Color::Black, Color::White);
    EXPECT_EQ(at(*checker, 0, 0), Color::Black);
    EXPECT_EQ(at(*checker, 4, 0), Color::White);
    EXPECT_EQ(at(*checker, 4, 4), Color::Black);
}

}  // namespace
