// Cuts whose whole output is known, pinned value for value: a change of arithmetic order,
// of vertex order or of the texture mapping shows up here even when the pieces stay closed.

#include <gtest/gtest.h>

#include <array>

#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshSlicer.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Positions in quarter units: the unit cube's corners are at +-2, the cut at 1.
Vector3 Q(int x, int y, int z) { return Vector3(0.25f * x, 0.25f * y, 0.25f * z); }

std::vector<Vector3> Positions(const std::vector<MeshVertex>& vertices) {
    std::vector<Vector3> out;
    for (const MeshVertex& v : vertices) out.push_back(v.position);
    return out;
}

std::vector<std::pair<int32_t, int32_t>> Ends(const std::vector<EdgeConstraint>& edges) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const EdgeConstraint& e : edges) out.emplace_back(e.v1, e.v2);
    return out;
}

}  // namespace

TEST(MeshSlicerExactOutputTest, UnitCubeCutAtAQuarterAboveItsCentre) {
    // The cut y = 0.25 meets every side face twice: at the two upright edges and at the face's
    // diagonal, so the cap has the four corners and one point on each side (all exact in
    // binary). The four points (0.25, -0.5), (0.5, 0.25), (0.25, 0.5), (-0.5, 0.25) in (x, z)
    // lie on one circle, so which diagonal their quad gets is decided by the swap test's
    // arithmetic alone: today 7-6 (cap vertices), not 1-3.
    const FragmentData cube(*MeshPrimitives::Box({1, 1, 1}));
    std::unique_ptr<FragmentData> top, bottom;
    MeshSlicer::Slice(cube, Vector3(0, 1, 0), Vector3(0, 0.25f, 0), Vector2(1, 1), Vector2(0, 0), top, bottom);

    // Cut points in slicing order, the same in both pieces: per split triangle P13, P23.
    const std::vector<Vector3> cutPoints{Q(2, 1, -2),  Q(2, 1, 1),   Q(2, 1, 2),  Q(2, 1, 1), Q(-2, 1, 1), Q(-2, 1, 2),
                                         Q(-2, 1, 1),  Q(-2, 1, -2), Q(1, 1, 2),  Q(2, 1, 2), Q(1, 1, 2),  Q(-2, 1, 2),
                                         Q(-2, 1, -2), Q(1, 1, -2),  Q(2, 1, -2), Q(1, 1, -2)};
    std::vector<Vector3> topVertices{Q(2, 2, -2), Q(2, 2, 2),  Q(-2, 2, 2), Q(-2, 2, -2), Q(-2, 2, -2), Q(-2, 2, 2),
                                     Q(2, 2, 2),  Q(2, 2, -2), Q(2, 2, 2),  Q(-2, 2, 2),  Q(-2, 2, -2), Q(2, 2, -2)};
    std::vector<Vector3> bottomVertices{Q(2, -2, -2),  Q(2, -2, 2),  Q(-2, -2, -2), Q(-2, -2, 2),
                                        Q(-2, -2, -2), Q(2, -2, -2), Q(2, -2, 2),   Q(-2, -2, 2),
                                        Q(-2, -2, 2),  Q(2, -2, 2),  Q(-2, -2, -2), Q(2, -2, -2)};
    topVertices.insert(topVertices.end(), cutPoints.begin(), cutPoints.end());
    bottomVertices.insert(bottomVertices.end(), cutPoints.begin(), cutPoints.end());
    EXPECT_EQ(Positions(top->Vertices), topVertices);
    EXPECT_EQ(Positions(bottom->Vertices), bottomVertices);

    // The welded cap: first occurrences in slicing order. The lower piece keeps its unwelded
    // list, the first eight entries overwritten with the cap's.
    const std::vector<Vector3> cap{Q(2, 1, -2), Q(2, 1, 1),   Q(2, 1, 2), Q(-2, 1, 1),
                                   Q(-2, 1, 2), Q(-2, 1, -2), Q(1, 1, 2), Q(1, 1, -2)};
    std::vector<Vector3> bottomCut = cap;
    bottomCut.insert(bottomCut.end(), cutPoints.begin() + 8, cutPoints.end());
    EXPECT_EQ(Positions(top->CutVertices), cap);
    EXPECT_EQ(Positions(bottom->CutVertices), bottomCut);
    EXPECT_EQ(Ends(top->Constraints), (std::vector<std::pair<int32_t, int32_t>>{
                                          {0, 1}, {1, 2}, {4, 3}, {3, 5}, {2, 6}, {6, 4}, {5, 7}, {7, 0}}));
    EXPECT_TRUE(bottom->Constraints.empty());

    EXPECT_EQ(top->Triangles[0],
              (std::vector<int32_t>{13, 12, 1, 12, 0,  1, 14, 15, 1, 16, 17, 2, 19, 18, 3,  18, 2,  3,  4,  5,  6,
                                    4,  6,  7, 20, 21, 8, 23, 22, 9, 22, 8,  9, 25, 24, 11, 24, 10, 11, 26, 27, 11}));
    EXPECT_EQ(bottom->Triangles[0],
              (std::vector<int32_t>{0, 12, 13, 1, 0, 14, 0, 15, 14, 2, 3,  16, 3,  17, 16, 2,  18, 19, 4,  5,  6,
                                    4, 6,  7,  8, 9, 20, 9, 21, 20, 8, 22, 23, 10, 24, 25, 11, 10, 26, 10, 27, 26}));
    // Cap triangles (cap vertex i is combined index 28 + i); the lower cap runs the other way.
    EXPECT_EQ(top->Triangles[1],
              (std::vector<int32_t>{34, 29, 30, 35, 29, 34, 35, 28, 29, 31, 35, 34, 31, 33, 35, 32, 31, 34}));
    EXPECT_EQ(bottom->Triangles[1],
              (std::vector<int32_t>{34, 30, 29, 35, 34, 29, 35, 29, 28, 31, 34, 35, 31, 35, 33, 32, 34, 31}));

    // Cap attributes: normals -n and +n; texture coordinates from the projected box, whose
    // first axis runs along -z (from cut point 0 to cut point 1) and whose second is that axis
    // crossed with -n, along -x: uv = (0.5 - z, 0.5 - x).
    for (size_t i = 0; i < cap.size(); ++i) {
        const Vector2 uv(0.5f - cap[i].z, 0.5f - cap[i].x);
        EXPECT_EQ(top->CutVertices[i].normal, Vector3(0, -1, 0)) << i;
        EXPECT_EQ(bottom->CutVertices[i].normal, Vector3(0, 1, 0)) << i;
        EXPECT_EQ(top->CutVertices[i].uv, uv) << i;
        EXPECT_EQ(bottom->CutVertices[i].uv, uv) << i;
    }
    // The split surface keeps the source's attributes, interpolated along the cut edges.
    EXPECT_EQ(top->Vertices[13].uv, Vector2(0.75f, 0.75f));
    EXPECT_EQ(top->Vertices[13].normal, Vector3(1, 0, 0));
}

TEST(MeshSlicerExactOutputTest, CapTextureCoordinatesAreScaledThenOffsetPerAxis) {
    // A 2 x 3 cap (x by z) with a non-square scale and a non-zero offset: swapping the axes,
    // scale and offset, or forgetting to undo the projection's normalisation all change it.
    const FragmentData box(*MeshPrimitives::Box({2, 1, 3}));
    const Vector2 scale(2.0f, 0.5f), offset(0.25f, -1.0f);
    std::unique_ptr<FragmentData> top, bottom;
    MeshSlicer::Slice(box, Vector3(0, 1, 0), Vector3(0, 0.25f, 0), scale, offset, top, bottom);
    ASSERT_GE(top->CutVertices.size(), 4u);
    ASSERT_FALSE(top->Triangles[1].empty());
    // As in the cube: the cap's axes run along -z and -x from the box's corner (1, 1.5).
    for (size_t i = 0; i < top->CutVertices.size(); ++i) {
        const Vector3 p = top->CutVertices[i].position;
        const Vector2 expected(offset.x + scale.x * (1.5f - p.z), offset.y + scale.y * (1.0f - p.x));
        EXPECT_NEAR(top->CutVertices[i].uv.x, expected.x, 1e-6f) << i;
        EXPECT_NEAR(top->CutVertices[i].uv.y, expected.y, 1e-6f) << i;
        EXPECT_EQ(bottom->CutVertices[i].uv, top->CutVertices[i].uv) << i;
    }
}
