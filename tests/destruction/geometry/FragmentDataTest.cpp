// The piece records: vertex and edge identity, welding, bounds, and the round trip through
// engine meshes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GeometryTestSupport.h"
#include "destruction/geometry/EdgeConstraint.h"
#include "destruction/geometry/FragmentData.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshVertex.h"
#include "destruction/geometry/Quad.h"
#include "destruction/geometry/TriangulationPoint.h"
#include "engine/base/Log.h"

using engine::Vector2;
using engine::Vector3;

TEST(MeshVertexTest, EqualityAndHashFollowThePositionOnly) {
    const MeshVertex a(Vector3(1, 2, 3), Vector3(0, 1, 0), Vector2(0.5f, 0.5f));
    const MeshVertex b(Vector3(1, 2, 3), Vector3(1, 0, 0), Vector2(0, 0));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Positions are compared exactly. At 0.25 neighbouring floats are about 3e-8 apart and at 1
    // about 1.2e-7, so adding 1e-7 gives a different float in both cases; joining near points is
    // left to the welding.
    EXPECT_NE(MeshVertex(Vector3(0.25f, 2, 3)), MeshVertex(Vector3(0.25f + 1e-7f, 2, 3)));
    EXPECT_NE(a, MeshVertex(Vector3(1.0f + 1e-7f, 2, 3)));

    const MeshVertex zero(Vector3(0, 0, 0)), negativeZero(Vector3(-0.0f, 0, -0.0f));
    // Zeros of either sign compare equal but differ in their bits, and equal vertices must share a
    // hash or a hashed lookup would miss one of them.
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(zero.GetHashCode(), negativeZero.GetHashCode());
    const MeshVertex nan(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0));
    EXPECT_NE(nan, nan);

    EXPECT_EQ(a.ToString(), "Position = (1.00, 2.00, 3.00), Normal = (0.00, 1.00, 0.00), UV = (0.50, 0.50)");
}

TEST(MeshVertexTest, HashCombinesTheComponentBitsWithShifts) {
    // Bits of 1.0f, 2.0f and -2.0f; the right shift of a negative value is arithmetic.
    const int32_t one = 0x3F800000, two = 0x40000000, minusTwo = static_cast<int32_t>(0xC0000000u);
    const MeshVertex v(Vector3(1.0f, 2.0f, -2.0f));
    // Worked out, x ^ (y << 2) ^ (z >> 2) is 0x3F800000 ^ 0 ^ 0xF0000000 = 0xCF800000. The one set
    // bit of 2.0f is shifted out at the top, and the sign bit of -2.0f is copied down; a logical
    // shift would give 0x30000000 for the last term.
    const int32_t expected = one ^ static_cast<int32_t>(static_cast<uint32_t>(two) << 2) ^ (minusTwo >> 2);
    EXPECT_EQ(v.GetHashCode(), expected);
}

TEST(EdgeConstraintTest, EqualInEitherDirectionWhateverTheTriangles) {
    // The last three arguments are t1, t2 and t1Edge. They take no part in equality or in the
    // hash, and neither does the order of the two ends.
    EXPECT_EQ(EdgeConstraint(3, 7), EdgeConstraint(7, 3, 1, 2, 5));
    EXPECT_EQ(EdgeConstraint(3, 7).GetHashCode(), EdgeConstraint(7, 3, 1, 2, 5).GetHashCode());
    EXPECT_NE(EdgeConstraint(3, 7), EdgeConstraint(3, 8));
    const EdgeConstraint fresh(4, 9);
    EXPECT_EQ(fresh.t1, -1);
    EXPECT_EQ(fresh.t2, -1);
    EXPECT_EQ(fresh.t1Edge, 0);
    EXPECT_EQ(EdgeConstraint(3, 7, 1, 2, 5).ToString(), "Edge: T1->T2 (V3->V7)");
}

TEST(RecordTextTest, QuadAndTriangulationPoint) {
    const Quad q{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(q.ToString(), "T5/T6 (V1,V2,V3,V4)");
    TriangulationPoint p(3, Vector2(0.25f, 1.0f));
    p.bin = 7;
    EXPECT_EQ(p.ToString(), "(0.25, 1.00) -> 7");
}

namespace {

// The z of each normal records the order of insertion, so a test can tell which member of a welded
// group was kept.
FragmentData PieceWithCutVertices(const std::vector<Vector3>& positions) {
    FragmentData piece(0, 0);
    for (size_t i = 0; i < positions.size(); ++i)
        piece.AddCutFaceVertex(positions[i], Vector3(0, 0, static_cast<float>(i)), Vector2(0, 0));
    return piece;
}

}  // namespace

TEST(FragmentDataTest, WeldingMergesGroupsKeepingTheFirstVertexAndRenumbersTheOutline) {
    const Vector3 p(1, 1, 1), q(2, 2, 2);
    FragmentData piece = PieceWithCutVertices({p, q, p, q, p});
    // Points 0, 2 and 4 fall together, and so do 1 and 3, so edge 4-3 becomes 0-1, and so does
    // 2-1.
    piece.Constraints.emplace_back(4, 3);
    piece.Constraints.emplace_back(2, 1, 5, 6, 4);
    piece.WeldCutFaceVertices();

    ASSERT_EQ(piece.CutVertices.size(), 2u);
    EXPECT_EQ(piece.CutVertices[0].normal, Vector3(0, 0, 0));  // the first of the group
    EXPECT_EQ(piece.CutVertices[1].normal, Vector3(0, 0, 1));
    EXPECT_EQ(piece.Constraints[0].v1, 0);
    EXPECT_EQ(piece.Constraints[0].v2, 1);
    EXPECT_EQ(piece.Constraints[1].v1, 0);
    EXPECT_EQ(piece.Constraints[1].t1, 5);  // triangle bookkeeping untouched
    EXPECT_EQ(piece.Constraints[1].t1Edge, 4);
    EXPECT_EQ(piece.Vertices.size(), 5u);  // surface copies are not welded
}

TEST(FragmentDataTest, WeldingThresholdIsAboutOneHundredThousandth) {
    struct Case {
        float offset;
        size_t welded;
    };
    // The limit applies to the distance, whichever way the offset points. The offsets keep well
    // away from 1e-5 because floats near 3 are about 2.4e-7 apart, which would make a case right
    // at the limit depend on rounding.
    for (const Case c : {Case{2e-5f, 2}, Case{5e-6f, 1}, Case{0.0f, 1}, Case{-5e-6f, 1}}) {
        FragmentData piece = PieceWithCutVertices({Vector3(3, 0, 0), Vector3(3 + c.offset, 0, 0)});
        piece.WeldCutFaceVertices();
        EXPECT_EQ(piece.CutVertices.size(), c.welded) << "offset " << c.offset;
    }
}

TEST(FragmentDataTest, WeldingManyPointsMatchesTheFirstMatchScan) {
    // Clusters of points a few 1e-6 to 3e-5 apart, so that chains and near misses abound; the
    // result must be that of scanning the kept points in order for the first one that close.
    geometry_test::Random random(77);
    std::vector<Vector3> positions;
    for (int cluster = 0; cluster < 60; ++cluster) {
        const Vector3 centre(random.Range(-2, 2), random.Range(-2, 2), random.Range(-2, 2));
        for (int k = 0; k < 6; ++k)
            positions.push_back(centre + Vector3(random.Range(-3e-5f, 3e-5f), random.Range(-3e-5f, 3e-5f), 0));
        // Exact repeats of earlier points, kept or merged ones, as the slicer hands every cut
        // point in twice.
        for (int k = 0; k < 3; ++k)
            positions.push_back(positions[static_cast<size_t>(random.Next() % positions.size())]);
    }
    FragmentData piece = PieceWithCutVertices(positions);
    // The 539 edges run through the 540 points in order, so each index is used and a wrong entry
    // in the renumbering shows up.
    for (int i = 0; i + 1 < static_cast<int>(positions.size()); ++i) piece.Constraints.emplace_back(i, i + 1);
    std::vector<int32_t> welded;
    piece.WeldCutFaceVertices(welded);

    std::vector<Vector3> kept;
    std::vector<int32_t> remap;
    for (const Vector3& p : positions) {
        // Only kept points are compared, so closeness does not spread along a chain. With points
        // at 0, 8e-6 and 16e-6 the second joins the first, while the third is kept: it is 8e-6
        // from the second, but that one is gone, and 16e-6 from the first.
        size_t j = 0;
        while (j < kept.size() && !((kept[j] - p).SqrMagnitude() < 9.99999944e-11f)) ++j;
        if (j == kept.size()) kept.push_back(p);
        remap.push_back(static_cast<int32_t>(j));
    }
    ASSERT_EQ(piece.CutVertices.size(), kept.size());
    EXPECT_LT(kept.size(), positions.size());
    // These bounds guard the test itself: some points merged, and at least one cluster kept more
    // than one, so both outcomes of the scan were met.
    EXPECT_GT(kept.size(), 60u);
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(piece.CutVertices[i].position, kept[i]);
    EXPECT_EQ(welded, remap);
    for (size_t i = 0; i < piece.Constraints.size(); ++i) {
        EXPECT_EQ(piece.Constraints[i].v1, remap[i]);
        EXPECT_EQ(piece.Constraints[i].v2, remap[i + 1]);
    }
}

TEST(FragmentDataTest, CountsBoundsAndSubmeshLists) {
    FragmentData piece(0, 0);
    EXPECT_EQ(piece.GetTriangles(0).size(), 0u);
    piece.CalculateBounds();
    EXPECT_EQ(piece.Bounds.center, Vector3(0, 0, 0));
    EXPECT_TRUE(std::isinf(piece.Bounds.Size().x) && piece.Bounds.Size().x < 0);

    for (int i = 0; i < 12; ++i) piece.AddTriangle(0, 1, 2, SlicedMeshSubmesh::Default);
    for (int i = 0; i < 4; ++i) piece.AddTriangle(2, 1, 0, SlicedMeshSubmesh::CutFace);
    // Despite its name this counts indices: (12 + 4) triangles times 3 corners is 48.
    EXPECT_EQ(piece.triangleCount(), 48);
    EXPECT_EQ(piece.GetTriangles(1), std::vector<int32_t>({2, 1, 0, 2, 1, 0, 2, 1, 0, 2, 1, 0}));

    engine::LogCapture log;
    EXPECT_TRUE(piece.GetTriangles(2).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no triangle list 2"));

    piece.AddMappedVertex(MeshVertex(Vector3(-1, 2, 0)), 0);  // no map entry 0: appended, not mapped
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "source index 0 outside the index map of 0"));
    piece.AddMappedTriangle(0, 1, 2, SlicedMeshSubmesh::Default);
    // Still the 12 * 3 indices from before: with an empty index map the corners of the mapped
    // triangle cannot be looked up, so it is left out.
    EXPECT_EQ(piece.Triangles[0].size(), 36u);
    piece.AddCutFaceVertex(Vector3(3, -4, 5), Vector3(), Vector2());
    piece.CalculateBounds();
    EXPECT_EQ(piece.Bounds.center, Vector3(1, -1, 2.5f));
    EXPECT_EQ(piece.Bounds.Size(), Vector3(4, 6, 5));
    // The cut point counts twice, as it is stored in Vertices and in CutVertices: 1 + 2 = 3.
    EXPECT_EQ(piece.vertexCount(), 3);
}

TEST(FragmentDataTest, SizedConstructorZeroFillsTheIndexMap) {
    const FragmentData piece(40, 90);
    EXPECT_EQ(piece.IndexMap, std::vector<int32_t>(40, 0));
    EXPECT_TRUE(piece.Vertices.empty() && piece.CutVertices.empty() && piece.Constraints.empty());
    // The second number sets aside room for indices, while the first gives the map its real
    // length. Negative numbers count as zero.
    EXPECT_GE(piece.Triangles[0].capacity(), 90u);
    EXPECT_EQ(FragmentData(-3, -1).IndexMap.size(), 0u);
}

TEST(FragmentDataTest, MeshRoundTripKeepsTwoSubmeshesAndDropsTheThird) {
    engine::MeshData mesh;
    std::vector<engine::VertexPNU> vertices;
    for (int i = 0; i < 5; ++i)
        vertices.push_back({Vector3(float(i), 0, float(i % 2)), Vector3(0, 1, 0), Vector2(float(i) / 4, 0)});
    mesh.SetInterleavedVertices(vertices);
    mesh.SetIndexBuffer({0, 1, 2, 2, 3, 4, 0, 2, 4});
    mesh.SetSubMeshCount(3);
    mesh.SetSubMesh(0, {0, 3});
    mesh.SetSubMesh(1, {3, 3});
    // Each submesh is a start and a length in the index list. This last one, {0, 2, 4}, has no
    // counterpart among the piece's two lists and must not slip into either.
    mesh.SetSubMesh(2, {6, 3});

    const FragmentData piece(mesh);
    EXPECT_EQ(piece.Vertices.size(), 5u);
    EXPECT_EQ(piece.Vertices[3].uv, Vector2(0.75f, 0));
    EXPECT_EQ(piece.IndexMap, std::vector<int32_t>(5, 0));
    EXPECT_EQ(piece.Triangles[0], std::vector<int32_t>({0, 1, 2}));
    EXPECT_EQ(piece.Triangles[1], std::vector<int32_t>({2, 3, 4}));
    EXPECT_EQ(piece.Bounds.center, Vector3(2, 0, 0.5f));

    FragmentData withCut = piece;
    withCut.AddCutFaceVertex(Vector3(9, 9, 9), Vector3(0, 0, 1), Vector2(1, 1));
    // Index 5 is the cut point's copy in Vertices. Its copy in CutVertices follows as number 6 in
    // the mesh, and no triangle here uses it.
    withCut.AddTriangle(5, 0, 1, SlicedMeshSubmesh::CutFace);
    const auto out = withCut.ToMesh();
    ASSERT_EQ(out->SubMeshCount(), 2);
    EXPECT_EQ(out->VertexCount(), 7);  // Vertices (6, the cut point included) then CutVertices (1)
    EXPECT_EQ(out->Vertices()[6], Vector3(9, 9, 9));
    EXPECT_EQ(out->GetIndices(0), std::vector<uint32_t>({0, 1, 2}));
    EXPECT_EQ(out->GetIndices(1), std::vector<uint32_t>({2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(out->GetBounds().Max(), Vector3(9, 9, 9));
}

TEST(FragmentDataTest, OneSubmeshMeshGivesAnEmptyCutFaceListAndTwoSubmeshesBack) {
    const auto box = MeshPrimitives::Box(Vector3(1, 1, 1));
    const FragmentData piece(*box);
    EXPECT_TRUE(piece.Triangles[1].empty());
    const auto out = piece.ToMesh();
    ASSERT_EQ(out->SubMeshCount(), 2);
    EXPECT_EQ(out->GetSubMesh(0).indexCount, 36);
    EXPECT_EQ(out->GetSubMesh(1).indexCount, 0);
    // The empty second submesh starts where the first one ends, after 12 * 3 = 36 indices.
    EXPECT_EQ(out->GetSubMesh(1).indexStart, 36);
}

TEST(FragmentDataTest, MeshWithoutNormalsOrTextureCoordinatesIsReadWithZeros) {
    engine::MeshData mesh;
    mesh.SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    mesh.SetIndexBuffer({0, 1, 2});
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, 3});
    engine::LogCapture log;
    const FragmentData piece(mesh, "bare");
    ASSERT_EQ(piece.Vertices.size(), 3u);
    // Missing normals are filled with zeros and reported, and the vertices are still read; the
    // warning carries the name given to the constructor.
    EXPECT_EQ(piece.Vertices[2].normal, Vector3(0, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"bare\" has 3 vertices but 0 normals"));
}
