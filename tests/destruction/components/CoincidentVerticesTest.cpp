// The spatial-hash coincidence search against the pair scan that defines it: the same lists in
// the same order on random clouds, fractured pieces and vertex sets full of coincidences.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "destruction/components/CoincidentVertices.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshSlicer.h"
#include "engine/base/TextForm.h"
#include "tests/destruction/geometry/GeometryTestSupport.h"

namespace {

using engine::Vector3;

void ExpectSameLists(const std::vector<Vector3>& positions, const std::string& what) {
    const CoincidentVertices byHash = CoincidentVertices::FindByHash(positions);
    const CoincidentVertices byPairs = CoincidentVertices::FindByPairScan(positions);
    ASSERT_EQ(byHash.VertexCount(), static_cast<int>(positions.size())) << what;
    for (int v = 0; v < byPairs.VertexCount(); ++v) {
        const auto h = byHash.Of(v), p = byPairs.Of(v);
        ASSERT_EQ(std::vector<int32_t>(h.begin(), h.end()), std::vector<int32_t>(p.begin(), p.end()))
            << what << ": vertex " << v << " at " << engine::ToText(positions[static_cast<size_t>(v)]);
    }
    EXPECT_TRUE(byHash == byPairs) << what;
}

TEST(CoincidentVerticesTest, RandomCloudsWithRepeatedPositions) {
    geometry_test::Random random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<Vector3> positions;
        const float scale = round % 2 ? 1e-4f : 5.0f;  // dense clouds have many near pairs
        for (int i = 0; i < 600; ++i) {
            if (!positions.empty() && random.Range(0, 1) < 0.3f) {
                positions.push_back(positions[static_cast<size_t>(random.Range(0, 1) * (positions.size() - 1))]);
            } else {
                positions.emplace_back(random.Range(-scale, scale), random.Range(-scale, scale),
                                       random.Range(-scale, scale));
            }
        }
        ExpectSameLists(positions, engine::Format("round {0}", round));
    }
}

TEST(CoincidentVerticesTest, FracturedPieces) {
    geometry_test::Random random(11);
    const auto sphere = MeshPrimitives::UvSphere(1.0f, 24, 12);
    std::vector<std::unique_ptr<FragmentData>> pieces;
    pieces.push_back(std::make_unique<FragmentData>(*sphere));
    for (int cut = 0; cut < 7; ++cut) {
        std::unique_ptr<FragmentData> piece = std::move(pieces.front());
        pieces.erase(pieces.begin());
        piece->CalculateBounds();
        std::unique_ptr<FragmentData> top, bottom;
        MeshSlicer::Slice(*piece, random.OnUnitSphere(), piece->Bounds.center, {1, 1}, {0, 0}, top, bottom);
        pieces.push_back(std::move(top));
        pieces.push_back(std::move(bottom));
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<Vector3> positions = pieces[i]->ToMesh()->Vertices();
        ExpectSameLists(positions, engine::Format("piece {0}", static_cast<int64_t>(i)));
    }
}

TEST(CoincidentVerticesTest, ClustersAtTheThresholdAndAwkwardCoordinates) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Vector3> positions;
    // Dense clusters straddling grid cells, with neighbours just inside and just outside
    // the coincidence distance along every axis and diagonally.
    // (Cell faces of the hash lie at multiples of 1/1024; a few bases sit on and near them.)
    for (float base : {0.0f, 4e-5f, -4e-5f, 1.99999e-5f, 123.456f, -7.0f, 1.0f / 1024.0f, -3.0f / 1024.0f,
                       1.0f / 1024.0f - 1.2e-5f, 5.0f / 1024.0f + 1.6e-5f}) {
        for (int i = 0; i < 12; ++i) positions.emplace_back(base, base, base);
        for (float d : {9.9e-6f, 1.0e-5f, 1.01e-5f, 5e-6f, 2e-5f}) {
            positions.emplace_back(base + d, base, base);
            positions.emplace_back(base, base - d, base);
            positions.emplace_back(base, base, base + d);
            positions.emplace_back(base + d * 0.6f, base + d * 0.6f, base + d * 0.6f);
        }
    }
    // Signed zeros, huge and non-finite coordinates, points far off the grid.
    for (const Vector3& p : {Vector3(-0.0f, 0.0f, -0.0f), Vector3(0.0f, -0.0f, 0.0f), Vector3(3e12f, 1, 1),
                             Vector3(3e12f, 1, 1), Vector3(3e12f, 1, 1.000001f), Vector3(-3e30f, 0, 0),
                             Vector3(-3e30f, 0, 0), Vector3(inf, 0, 0), Vector3(inf, 0, 0), Vector3(nan, 0, 0),
                             Vector3(nan, 0, 0), Vector3(0, -inf, 0), Vector3(1e12f, 0, 0)})
        positions.push_back(p);
    ExpectSameLists(positions, "clusters");

    // A thousand copies of one point: every list holds all the others, ascending.
    std::vector<Vector3> copies(1000, Vector3(0.25f, -3.0f, 8.0f));
    const CoincidentVertices lists = CoincidentVertices::FindByHash(copies);
    EXPECT_EQ(lists.LinkCount(), 1000u * 999u);
    ExpectSameLists(copies, "copies");
}

}  // namespace
