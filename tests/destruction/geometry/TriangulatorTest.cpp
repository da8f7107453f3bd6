// Delaunay triangulation of cut-face points, its bin sort and the 2D predicates.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "GeometryTestSupport.h"
#include "destruction/geometry/BinSort.h"
#include "destruction/geometry/MathUtils.h"
#include "destruction/geometry/Triangulator.h"

using engine::Vector2;
using engine::Vector3;
using geometry_test::kPlaneNormal;
using geometry_test::PlanePoints;

namespace {

struct Binned {
    int id = 0;
    int32_t bin = 0;
};

// Opens the steps up so that the bin grid can be read.
class OpenTriangulator : public Triangulator {
public:
    using Triangulator::Triangulator;
    std::vector<TriangulationPoint> Bins() {
        AddSuperTriangle();
        NormalizeCoordinates();
        return SortPointsIntoBins();
    }
};

// Circumcircle test in double precision for a clockwise triangle; positive when d lies inside
// by more than the tolerance relative to the triangle's size.
bool StrictlyInsideCircumcircle(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const double adx = double(a.x) - d.x, ady = double(a.y) - d.y;
    const double bdx = double(b.x) - d.x, bdy = double(b.y) - d.y;
    const double cdx = double(c.x) - d.x, cdy = double(c.y) - d.y;
    const double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                       (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                       (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
    // det > 0 means inside for counter-clockwise (a, b, c); the rows are clockwise.
    return -det > 1e-9;
}

std::vector<MeshVertex> RandomPlanePoints(int n, uint64_t seed) {
    geometry_test::Random random(seed);
    std::vector<Vector2> xy;
    xy.emplace_back(1.0f, 0.5f);
    xy.emplace_back(0.0f, 0.5f);
    for (int i = 2; i < n; ++i) xy.emplace_back(random.Range(0, 1), random.Range(0, 1));
    return PlanePoints(xy);
}

}  // namespace

TEST(BinSortTest, SerpentineNumberingAndStableCountingSort) {
    // Row 0 runs left to right, row 1 right to left.
    EXPECT_EQ(BinSort::GetBinNumber(0, 0, 3), 0);
    EXPECT_EQ(BinSort::GetBinNumber(0, 2, 3), 2);
    EXPECT_EQ(BinSort::GetBinNumber(1, 2, 3), 3);
    EXPECT_EQ(BinSort::GetBinNumber(1, 0, 3), 5);
    EXPECT_EQ(BinSort::GetBinNumber(2, 0, 3), 6);

    const std::vector<Binned> items{{0, 2}, {1, 0}, {2, 2}, {3, 1}};
    auto ids = [](const std::vector<Binned>& v) {
        std::vector<int> out;
        for (const Binned& b : v) out.push_back(b.id);
        return out;
    };
    EXPECT_EQ(ids(BinSort::Sort(items, 4, 4)), std::vector<int>({1, 3, 0, 2}));
    EXPECT_EQ(ids(BinSort::Sort(items, 2, 4)), std::vector<int>({1, 0, 2, 3}));  // the tail stays in place
    EXPECT_EQ(ids(BinSort::Sort(items, 4, 1)), std::vector<int>({0, 1, 2, 3}));  // one bin: no sorting
    // A bin outside the grid is read as the nearest one instead of overrunning the counts.
    EXPECT_EQ(ids(BinSort::Sort(std::vector<Binned>{{0, 9}, {1, -4}, {2, 1}}, 3, 2)), std::vector<int>({1, 0, 2}));
}

TEST(TriangulatorTest, BinGridFollowsTheFourthRootOfTheCount) {
    struct Case {
        int n;
        int grid;
    };
    for (const Case c : {Case{5, 1}, Case{6, 2}, Case{16, 2}, Case{81, 3}, Case{100, 3}}) {
        // (1, 0.5), (0, 0.5), the corners (0, 0) and (1, 1), then points inside.
        std::vector<Vector2> xy{{1, 0.5f}, {0, 0.5f}, {0, 0}, {1, 1}};
        geometry_test::Random random(static_cast<uint64_t>(c.n));
        while (static_cast<int>(xy.size()) < c.n)
            xy.emplace_back(random.Range(0.01f, 0.99f), random.Range(0.01f, 0.99f));
        OpenTriangulator t(PlanePoints(xy), kPlaneNormal);
        const std::vector<TriangulationPoint> sorted = t.Bins();
        ASSERT_EQ(sorted.size(), static_cast<size_t>(c.n + 3));
        const int32_t last = c.grid - 1;
        // (1, 1) lands in row and column trunc(g * 0.99), never g.
        EXPECT_EQ(t.points[3].bin, BinSort::GetBinNumber(last, last, c.grid)) << c.n;
        for (int i = 0; i < c.n; ++i) {
            EXPECT_LT(t.points[static_cast<size_t>(i)].bin, c.grid * c.grid);
            if (i > 0) {
                EXPECT_LE(sorted[static_cast<size_t>(i - 1)].bin, sorted[static_cast<size_t>(i)].bin);
            }
        }
        if (c.grid == 1) {
            for (int i = 0; i < c.n; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)].index, i);
        }
        EXPECT_EQ(sorted[static_cast<size_t>(c.n)].index, c.n);  // super-triangle points stay last
    }
}

TEST(TriangulatorTest, FewerThanThreePointsGiveNothing) {
    EXPECT_TRUE(Triangulator(nullptr, kPlaneNormal).Triangulate().empty());
    EXPECT_TRUE(Triangulator(PlanePoints({{1, 0}, {0, 0}}), kPlaneNormal).Triangulate().empty());
    EXPECT_TRUE(Triangulator(std::vector<MeshVertex>{}, kPlaneNormal).Triangulate().empty());
}

TEST(TriangulatorTest, UnitSquareGivesTwoClockwiseTrianglesAndFacesAlongTheNormal) {
    const std::vector<MeshVertex> square = PlanePoints({{1, 0}, {0, 0}, {0, 1}, {1, 1}});
    Triangulator t(square, kPlaneNormal);
    const std::vector<int32_t> tri = t.Triangulate();
    ASSERT_EQ(tri.size(), 6u);
    double area = 0;
    for (size_t i = 0; i < tri.size(); i += 3) {
        const double a = geometry_test::SignedArea(t, tri[i], tri[i + 1], tri[i + 2]);
        EXPECT_LT(a, 0.0);
        area += a;
        // Clockwise in the plane means (B - A) x (C - A) along +normal in 3D.
        const Vector3 A = square[static_cast<size_t>(tri[i])].position,
                      B = square[static_cast<size_t>(tri[i + 1])].position,
                      C = square[static_cast<size_t>(tri[i + 2])].position;
        EXPECT_GT(Vector3::Dot(Vector3::Cross(B - A, C - A), kPlaneNormal), 0.0f);
    }
    EXPECT_DOUBLE_EQ(area, -2.0);  // twice the area of the square
    EXPECT_EQ(t.normalizationScaleFactor, 1.0f);
}

TEST(TriangulatorTest, PointInsideACircumcircleForcesADiagonalSwap) {
    // (0.5, 0.45) lies inside the circle through the first three points, so the thin
    // triangle (p0, p1, p2) cannot survive.
    const std::vector<MeshVertex> pts = PlanePoints({{1, 0}, {0, 0}, {0.5f, 0.1f}, {0.5f, -0.45f}});
    Triangulator t(pts, kPlaneNormal);
    const std::vector<int32_t> tri = t.Triangulate();
    ASSERT_EQ(tri.size(), 6u);
    for (size_t i = 0; i < tri.size(); i += 3) {
        for (int32_t p = 0; p < 4; ++p) {
            EXPECT_FALSE(StrictlyInsideCircumcircle(
                t.points[static_cast<size_t>(tri[i])].coords, t.points[static_cast<size_t>(tri[i + 1])].coords,
                t.points[static_cast<size_t>(tri[i + 2])].coords, t.points[static_cast<size_t>(p)].coords));
        }
    }
    // The kept diagonal joins (0.5, 0.1) and (0.5, -0.45).
    int withBoth = 0;
    for (size_t i = 0; i < tri.size(); i += 3) {
        bool has2 = false, has3 = false;
        for (size_t k = 0; k < 3; ++k) has2 |= tri[i + k] == 2, has3 |= tri[i + k] == 3;
        withBoth += has2 && has3;
    }
    EXPECT_EQ(withBoth, 2);
}

TEST(TriangulatorTest, RandomPointSetsAreDelaunayAndClockwise) {
    for (const int n : {3, 7, 50, 400, 2000}) {
        for (const uint64_t seed : {1u, 2u, 3u}) {
            const std::vector<MeshVertex> pts = RandomPlanePoints(n, seed * 1000 + static_cast<uint64_t>(n));
            Triangulator t(pts, kPlaneNormal);
            const std::vector<int32_t> tri = t.Triangulate();
            ASSERT_EQ(tri.size() % 3, 0u);
            ASSERT_LE(tri.size() / 3, static_cast<size_t>(2 * n));
            ASSERT_GE(tri.size() / 3, static_cast<size_t>(n) / 2) << "n " << n;
            int violations = 0;
            for (size_t i = 0; i < tri.size(); i += 3) {
                for (size_t k = 0; k < 3; ++k) ASSERT_TRUE(tri[i + k] >= 0 && tri[i + k] < n);
                EXPECT_LT(geometry_test::SignedArea(t, tri[i], tri[i + 1], tri[i + 2]), 0.0);
                const Vector2 a = t.points[static_cast<size_t>(tri[i])].coords;
                const Vector2 b = t.points[static_cast<size_t>(tri[i + 1])].coords;
                const Vector2 c = t.points[static_cast<size_t>(tri[i + 2])].coords;
                for (int32_t p = 0; p < n; ++p) {
                    if (p == tri[i] || p == tri[i + 1] || p == tri[i + 2]) continue;
                    violations += StrictlyInsideCircumcircle(a, b, c, t.points[static_cast<size_t>(p)].coords);
                }
            }
            EXPECT_EQ(violations, 0) << "n " << n << " seed " << seed;
        }
    }
}

// The table and point buffers of a finished triangulation are handed on to the next one: a
// small face after a large one (and one that is never triangulated) must look exactly as when
// triangulated with nothing handed on.
TEST(TriangulatorTest, HandedOnBuffersLeaveNoTraceOfTheLastTriangulation) {
    const std::vector<MeshVertex> small = RandomPlanePoints(40, 17);
    const std::vector<MeshVertex> large = RandomPlanePoints(6000, 18);
    struct Snapshot {
        std::vector<int32_t> triangles;
        std::vector<Triangulator::Row> rows;
        std::vector<uint8_t> skip;
        std::vector<std::array<float, 3>> points;  // coordinates and bin
        std::vector<std::array<float, 3>> untriangulated;
    };
    auto take = [&small](bool handOn) {
        Snapshot s;
        if (!handOn) Triangulator::state = Triangulator::State{};
        {
            Triangulator t(small, kPlaneNormal);
            s.triangles = t.Triangulate();
            s.rows = t.triangulation;
            s.skip = t.skipTriangle;
            for (const TriangulationPoint& p : t.points)
                s.points.push_back({p.coords.x, p.coords.y, static_cast<float>(p.bin + 1000 * p.index)});
        }
        if (!handOn) Triangulator::state = Triangulator::State{};
        const Triangulator idle(small, kPlaneNormal);
        for (const TriangulationPoint& p : idle.points)
            s.untriangulated.push_back({p.coords.x, p.coords.y, static_cast<float>(p.bin + 1000 * p.index)});
        return s;
    };
    const Snapshot fresh = take(false);
    Triangulator(large, kPlaneNormal).Triangulate();
    const Snapshot handedOn = take(true);
    EXPECT_EQ(handedOn.triangles, fresh.triangles);
    EXPECT_EQ(handedOn.rows, fresh.rows);
    EXPECT_EQ(handedOn.skip, fresh.skip);
    EXPECT_EQ(handedOn.points, fresh.points);
    EXPECT_EQ(handedOn.untriangulated, fresh.untriangulated);
    EXPECT_EQ(fresh.rows.size(), 81u);
    EXPECT_EQ(fresh.points.size(), 43u);
}

TEST(TriangulatorTest, PointOnAnEdgeIsInsertedWhenTheWalkGoesInCircles) {
    // Point 11 lies on an edge within rounding: the walk bounces between the two rows
    // sharing it. It must still become a vertex, and the result must stay Delaunay.
    const std::vector<Vector2> xy = geometry_test::PointOnAnEdgeWithinRounding();
    Triangulator t(PlanePoints(xy), kPlaneNormal);
    const std::vector<int32_t> tri = t.Triangulate();
    std::vector<bool> used(xy.size(), false);
    for (const Triangulator::Row& row : t.triangulation) {
        EXPECT_FALSE(row[0] == 0 && row[1] == 0 && row[2] == 0);  // no row left unwritten
        for (int k = 0; k < 3; ++k)
            if (row[static_cast<size_t>(k)] < t.N) used[static_cast<size_t>(row[static_cast<size_t>(k)])] = true;
    }
    for (size_t i = 0; i < used.size(); ++i) EXPECT_TRUE(used[i]) << "point " << i;
    for (size_t i = 0; i < tri.size(); i += 3) {
        for (int32_t p = 0; p < t.N; ++p) {
            EXPECT_FALSE(StrictlyInsideCircumcircle(
                t.points[static_cast<size_t>(tri[i])].coords, t.points[static_cast<size_t>(tri[i + 1])].coords,
                t.points[static_cast<size_t>(tri[i + 2])].coords, t.points[static_cast<size_t>(p)].coords));
        }
    }
}

TEST(TriangulatorTest, DegenerateInputNeitherCrashesNorNamesUnknownPoints) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<MeshVertex> points;
        bool flat;  // every triangle must have zero area
    };
    std::vector<Vector2> line, duplicates;
    for (int i = 0; i < 12; ++i) line.emplace_back(float(12 - i), 0.0f);
    for (int i = 0; i < 12; ++i) duplicates.emplace_back(float(i % 3 == 0 ? 1 : 0), float(i % 2));
    const Case cases[] = {
        {"collinear", PlanePoints(line), true},
        {"duplicates", PlanePoints(duplicates), false},
        {"all the same", PlanePoints(std::vector<Vector2>(9, Vector2(2, 2))), false},
        {"nan", PlanePoints({{1, 0}, {0, 0}, {nan, 1}, {0.5f, 0.5f}, {0.2f, 0.9f}}), false},
        {"infinite", PlanePoints({{1, 0}, {0, 0}, {inf, 1}, {0.5f, -inf}, {0.2f, 0.9f}}), false},
    };
    for (const Case& c : cases) {
        Triangulator t(c.points, kPlaneNormal);
        const std::vector<int32_t> tri = t.Triangulate();
        const int n = static_cast<int>(c.points.size());
        for (size_t i = 0; i < tri.size(); ++i) ASSERT_TRUE(tri[i] >= 0 && tri[i] < n) << c.name;
        if (c.flat) {
            for (size_t i = 0; i < tri.size(); i += 3)
                EXPECT_EQ(geometry_test::SignedArea(t, tri[i], tri[i + 1], tri[i + 2]), 0.0) << c.name;
        }
    }
    // A zero normal projects everything onto one line; the result is flat or empty too.
    Triangulator zeroNormal(RandomPlanePoints(20, 9), Vector3(0, 0, 0));
    for (int32_t v : zeroNormal.Triangulate()) EXPECT_TRUE(v >= 0 && v < 20);
}

TEST(MathUtilsTest, SegmentTestsDifferOnlyAtSharedEndPoints) {
    struct Case {
        Vector2 a1, a2, b1, b2;
        bool intersect, convex;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, {0, 1}, {1, 0}, true, true},           // crossing
        {{0, 0}, {1, 0}, {1, 0}, {2, 1}, false, true},          // shared end point
        {{0, 0}, {1, 0}, {1.000001f, 0}, {2, 1}, false, true},  // within 1e-5 counts as shared
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true, true},           // collinear overlap
        {{0, 0}, {2, 0}, {1, 0}, {1, 1}, true, true},           // touching
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, true, true},           // any zero cross product counts, even apart
        {{0, 0}, {1, 0}, {0, 1}, {1, 2}, false, false},         // apart
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::LinesIntersect(c.a1, c.a2, c.b1, c.b2), c.intersect);
        EXPECT_EQ(MathUtils::IsQuadConvex(c.a1, c.a2, c.b1, c.b2), c.convex);
    }
    EXPECT_TRUE(MathUtils::IsPointOnRightSideOfLine({0, 0}, {1, 0}, {0.5f, -1}));
    EXPECT_TRUE(MathUtils::IsPointOnRightSideOfLine({0, 0}, {1, 0}, {2, 0}));
    EXPECT_FALSE(MathUtils::IsPointOnRightSideOfLine({0, 0}, {1, 0}, {0.5f, 1}));
}

TEST(MathUtilsTest, LinePlaneIntersection) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vector3 a, b, n, p0;
        bool hit;
        float s;
    };
    const Case cases[] = {
        {{0, -1, 0}, {0, 3, 0}, {0, 1, 0}, {5, 0, 5}, true, 0.25f},
        {{0, 0, 0}, {0, 2, 0}, {0, 1, 0}, {0, 0, 0}, true, 0.0f},  // starts on the plane
        {{0, 0, 0}, {0, 2, 0}, {0, 2, 0}, {0, 2, 0}, true, 1.0f},  // ends on it, any normal length
        {{0, 1, 0}, {4, 1, 0}, {0, 1, 0}, {0, 0, 0}, false, -std::numeric_limits<float>::infinity()},  // parallel
        {{0, 1, 0}, {0, 3, 0}, {0, 1, 0}, {0, 0, 0}, false, -0.5f},         // does not reach the plane
        {{0, 0, 0}, {0, 5e-6f, 0}, {0, 1, 0}, {0, 1e-6f, 0}, false, 0.0f},  // too short
        {{0, -1, 0}, {0, 1, 0}, {0, 5e-6f, 0}, {0, 0, 0}, false, 0.0f},     // normal too short
    };
    for (const Case& c : cases) {
        Vector3 x(7, 7, 7);
        float s = 7;
        EXPECT_EQ(MathUtils::LinePlaneIntersection(c.a, c.b, c.n, c.p0, x, s), c.hit);
        if (c.hit) {
            EXPECT_EQ(s, c.s);
            EXPECT_EQ(x, c.a + (c.b - c.a) * c.s);
        } else {
            EXPECT_EQ(x, Vector3(0, 0, 0));
            EXPECT_EQ(s, c.s);
        }
    }
    Vector3 x;
    float s = 0;
    EXPECT_FALSE(MathUtils::LinePlaneIntersection({0, nan, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0}, x, s));
}
