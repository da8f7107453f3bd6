// Splitting a mesh into connected parts: which parts, in which order, and how each is laid out.

#include <gtest/gtest.h>

#include "destruction/components/MeshUtils.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshSlicer.h"
#include "engine/base/Log.h"
#include "tests/destruction/components/DestructionTestSupport.h"

namespace {

using engine::MeshData;
using engine::Vector2;
using engine::Vector3;

MeshData Mesh(std::vector<Vector3> positions, std::vector<std::vector<uint32_t>> subMeshes) {
    MeshData m;
    m.SetNormals(std::vector<Vector3>(positions.size(), Vector3::Up));
    std::vector<Vector2> uv;
    for (size_t i = 0; i < positions.size(); ++i) uv.emplace_back(static_cast<float>(i), 0.0f);
    m.SetUV(uv);
    m.SetVertices(std::move(positions));
    std::vector<uint32_t> all;
    for (const auto& s : subMeshes) all.insert(all.end(), s.begin(), s.end());
    m.SetIndexBuffer(all);
    m.SetSubMeshCount(static_cast<int>(subMeshes.size()));
    int start = 0;
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        m.SetSubMesh(static_cast<int>(s), {start, static_cast<int>(subMeshes[s].size())});
        start += static_cast<int>(subMeshes[s].size());
    }
    return m;
}

TEST(MeshUtilsTest, PartsFollowTheirFirstVertexAndKeepTheirWalkOrder) {
    // Part A: triangles (0,1,2) in submesh 0 and (2,1,4) in submesh 1. Part B: (3,5,6).
    // Vertex 7 shares vertex 2's position without sharing an index: it joins part A.
    // Vertex 8 is alone.
    const MeshData m = Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 0, 0}, {1, 1, 0}, {6, 0, 0}, {5, 1, 0}, {0, 1, 0},
                             {9, 9, 9}},
                            {{0, 1, 2, 3, 5, 6}, {2, 1, 4, 7, 4, 1}});
    const std::vector<MeshData> parts = MeshUtils::FindDisconnectedMeshes(m);
    ASSERT_EQ(parts.size(), 3u);

    const MeshData& a = parts[0];
    // Walk from 0: triangle (0,1,2) queues 0, 1, 2 (and 7, at 2's position); 1 reaches
    // (2,1,4) and (7,4,1), queueing 4; so the order is 0, 1, 2, 7, 4.
    ASSERT_EQ(a.VertexCount(), 5);
    EXPECT_EQ(a.Vertices()[3], Vector3(0, 1, 0));
    EXPECT_EQ(a.UV()[3], Vector2(7, 0));  // vertex 7 kept its own attributes
    EXPECT_EQ(a.Vertices()[4], Vector3(1, 1, 0));
    ASSERT_EQ(a.SubMeshCount(), 2);
    EXPECT_EQ(a.GetIndices(0), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(a.GetIndices(1), (std::vector<uint32_t>{2, 1, 4, 3, 4, 1}));
    EXPECT_EQ(a.GetBounds().Size(), Vector3(1, 1, 0));

    EXPECT_EQ(parts[1].Vertices(), (std::vector<Vector3>{{5, 0, 0}, {6, 0, 0}, {5, 1, 0}}));
    EXPECT_EQ(parts[1].GetIndices(0), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_TRUE(parts[1].GetIndices(1).empty());

    EXPECT_EQ(parts[2].VertexCount(), 1);
    EXPECT_EQ(parts[2].IndexCount(), 0);
}

TEST(MeshUtilsTest, EmptySubmeshesDoNotShiftTrianglesAndBadIndicesAreDropped) {
    engine::LogCapture log;
    // Submesh 1 is empty; submesh 2's triangle must stay in submesh 2. Submesh 0 also names
    // vertex 9, which does not exist, and has two stray indices.
    const MeshData m = Mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2, 1, 2, 9, 0, 1}, {}, {2, 1, 3}});
    const std::vector<MeshData> parts = MeshUtils::FindDisconnectedMeshes(m);
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(parts[0].SubMeshCount(), 3);
    EXPECT_EQ(parts[0].GetIndices(0).size(), 3u);
    EXPECT_TRUE(parts[0].GetIndices(1).empty());
    EXPECT_EQ(parts[0].GetIndices(2).size(), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "5 indices"));
}

TEST(MeshUtilsTest, TwoSeparateSolidsAndAVertexOfNoTriangleAtAUsedPosition) {
    // Two boxes side by side, then a vertex of no triangle placed on a corner of the second:
    // it belongs to that box, not to a part of its own.
    const auto box = MeshPrimitives::Box(Vector3::One);
    std::vector<Vector3> positions = box->Vertices();
    std::vector<uint32_t> indices = box->IndexBuffer();
    for (const Vector3& p : box->Vertices()) positions.push_back(p + Vector3(3, 0, 0));
    for (uint32_t i : box->IndexBuffer()) indices.push_back(i + static_cast<uint32_t>(box->VertexCount()));
    positions.insert(positions.begin(), positions.back());  // the loose vertex comes first
    for (uint32_t& i : indices) ++i;
    const MeshData m = Mesh(positions, {indices});
    const std::vector<MeshData> parts = MeshUtils::FindDisconnectedMeshes(m);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].VertexCount(), box->VertexCount() + 1);
    EXPECT_NEAR(parts[0].GetBounds().center.x, 3.0f, 1e-6f);
    EXPECT_EQ(parts[1].VertexCount(), box->VertexCount());
}

TEST(MeshUtilsTest, USlicedThroughBothArmsFallsIntoThreeParts) {
    const FragmentData u(destruction_test::UShape());
    std::unique_ptr<FragmentData> top, bottom;
    MeshSlicer::Slice(u, Vector3::Up, Vector3(1.5f, 2.0f, 0.5f), {1, 1}, {0, 0}, top, bottom);
    const std::vector<MeshData> upper = MeshUtils::FindDisconnectedMeshes(*top->ToMesh());
    const std::vector<MeshData> lower = MeshUtils::FindDisconnectedMeshes(*bottom->ToMesh());
    ASSERT_EQ(upper.size(), 2u);
    EXPECT_EQ(lower.size(), 1u);
    // The two arm tips, each a closed piece of its own, left one first.
    for (const MeshData& tip : upper) EXPECT_EQ(destruction_test::ClosedProblem(tip), "");
    EXPECT_LT(upper[0].GetBounds().center.x, upper[1].GetBounds().center.x);
}

}  // namespace
