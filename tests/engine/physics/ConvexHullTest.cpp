// Convex mesh colliders on finely tessellated meshes: the hull is built from a bounded number
// of the mesh's vertices, keeps boxes exact and round shapes within the documented tolerance.

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "engine/core/AssetStore.h"
#include "engine/physics/BulletInterop.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace engine;

// A UV sphere of `rings` x `segments` quads (every vertex on the surface, so every one of them
// is a corner of the exact hull).
Mesh& SphereMesh(float radius, int rings, int segments) {
    std::vector<Vector3> v;
    std::vector<uint32_t> indices;
    for (int r = 0; r <= rings; ++r) {
        const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float azimuth = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            v.push_back({radius * std::sin(polar) * std::cos(azimuth), radius * std::cos(polar),
                         radius * std::sin(polar) * std::sin(azimuth)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<uint32_t>(r * segments + s);
            const auto b = static_cast<uint32_t>(r * segments + (s + 1) % segments);
            indices.insert(indices.end(), {a, a + static_cast<uint32_t>(segments), b, b, a + static_cast<uint32_t>(segments),
                                           b + static_cast<uint32_t>(segments)});
        }
    Mesh& m = Engine::Current().Assets().Create<Mesh>("Sphere");
    m.SetVertices(v);
    m.SetIndexBuffer(indices);
    m.SetSubMeshCount(1);
    m.SetSubMesh(0, {0, static_cast<int>(indices.size())});
    m.RecalculateBounds();
    return m;
}

// A cube whose faces are grids of `cells` x `cells` quads (points only; the hull needs no more).
Mesh& GridCubeMesh(float half, int cells) {
    std::vector<Vector3> v;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-half, half})
            for (int i = 0; i <= cells; ++i)
                for (int j = 0; j <= cells; ++j) {
                    const float a = -half + 2 * half * static_cast<float>(i) / static_cast<float>(cells);
                    const float b = -half + 2 * half * static_cast<float>(j) / static_cast<float>(cells);
                    Vector3 p;
                    p[axis] = side;
                    p[(axis + 1) % 3] = a;
                    p[(axis + 2) % 3] = b;
                    v.push_back(p);
                }
    Mesh& m = Engine::Current().Assets().Create<Mesh>("GridCube");
    m.SetVertices(v);
    m.RecalculateBounds();
    return m;
}

class ConvexHullTest : public testing_support::PhysicsFixture {
protected:
    Rigidbody& Drop(Mesh& mesh) {
        SceneObject& o = SceneObject::Create("Prop");
        o.GetTransform().SetPosition({0, 2, 0});
        auto& collider = o.AddComponent<MeshCollider>();
        collider.SetConvex(true);
        collider.SetSharedMesh(&mesh);
        return o.AddComponent<Rigidbody>();
    }
    static int ShapePoints(const Rigidbody& rb) {
        const btCollisionShape* shape = bullet::Body(rb)->getCollisionShape();
        return shape->getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE
                   ? static_cast<const btConvexHullShape*>(shape)->getNumPoints()
                   : -1;
    }
};

TEST_F(ConvexHullTest, ARoundMeshOfTensOfThousandsOfVerticesGetsABoundedHullThatStillRestsWhereTheMeshWould) {
    Ground();
    Mesh& mesh = SphereMesh(0.5f, 140, 160);
    ASSERT_GT(mesh.VertexCount(), 20000);
    Rigidbody& rb = Drop(mesh);
    // At most 128 corners before the margin is taken off, so at most 4 * 128 - 12 after.
    EXPECT_GT(ShapePoints(rb), 0);
    EXPECT_LE(ShapePoints(rb), 4 * 128 - 12);
    Steps(150);
    // The hull lies inside the sphere by at most 3 % of its radius.
    const float height = rb.Owner().GetTransform().Position().y;
    EXPECT_GT(height, 0.5f * 0.97f);
    EXPECT_LT(height, 0.5f + 0.01f);
}

TEST_F(ConvexHullTest, AFinelyGriddedBoxKeepsItsCornersExactly) {
    Ground();
    Mesh& mesh = GridCubeMesh(0.5f, 12);
    ASSERT_GT(mesh.VertexCount(), 128);
    Rigidbody& rb = Drop(mesh);
    EXPECT_EQ(ShapePoints(rb), 8);
    Steps(150);
    EXPECT_NEAR(rb.Owner().GetTransform().Position().y, 0.5f, 0.01f);
    EXPECT_NEAR(rb.CenterOfMass().Magnitude(), 0.0f, 1e-4f);
}

}  // namespace
