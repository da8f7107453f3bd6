// Constrained triangulation of cut faces: outlines are enforced and only their inside is kept.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "GeometryTestSupport.h"
#include "destruction/geometry/ConstrainedTriangulator.h"
#include "engine/base/Log.h"

using engine::Vector2;
using engine::Vector3;
using geometry_test::kPlaneNormal;
using geometry_test::PlanePoints;

namespace {

using Loop = std::vector<int32_t>;

// Outline edges along each loop, closing it.
std::vector<EdgeConstraint> Outline(const std::vector<Loop>& loops) {
    std::vector<EdgeConstraint> edges;
    // The remainder closes the loop: {1, 2, 3, 0} gives 1-2, 2-3, 3-0 and 0-1. Each loop closes on
    // itself, so separate loops are not joined.
    for (const Loop& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) edges.emplace_back(loop[i], loop[(i + 1) % loop.size()]);
    return edges;
}

struct Result {
    std::vector<int32_t> triangles;
    double area = 0;  // in the plane's units (normalisation undone)
    bool clockwise = true;
    std::set<std::pair<int32_t, int32_t>> edges;  // directed edges of the result
};

Result Triangulated(const std::vector<Vector2>& xy, std::vector<EdgeConstraint> constraints) {
    ConstrainedTriangulator t(PlanePoints(xy), constraints, kPlaneNormal);
    Result r;
    r.triangles = t.Triangulate();
    // The triangulator works on coordinates divided by this factor, so areas grow back by its
    // square.
    const double f = t.normalizationScaleFactor;
    for (size_t i = 0; i + 2 < r.triangles.size(); i += 3) {
        // SignedArea is twice the area and negative for a clockwise triangle, hence the minus and
        // the half: a value of -1 with f = 1 adds 0.5. Triangles wound the wrong way take area off
        // instead of hiding in the sum.
        const double a = geometry_test::SignedArea(t, r.triangles[i], r.triangles[i + 1], r.triangles[i + 2]);
        r.clockwise = r.clockwise && a < 0;
        r.area -= 0.5 * a * f * f;
        for (size_t k = 0; k < 3; ++k) r.edges.insert({r.triangles[i + k], r.triangles[i + (k + 1) % 3]});
    }
    return r;
}

// The direction counts. An outline edge v1 -> v2 has to appear that way round in a kept clockwise
// triangle, which puts the triangle on the right of the edge, the inside of a clockwise outline.
// An edge 1-2 met only as 2 -> 1 would mean that the outer side was kept.
bool HasEveryEdge(const Result& r, const std::vector<EdgeConstraint>& outline) {
    for (const EdgeConstraint& e : outline)
        if (!r.edges.count({e.v1, e.v2})) return false;
    return true;
}

// Unit square: points 1 -> 2 -> 3 -> 0 run clockwise.
const std::vector<Vector2> kSquare{{1, 0}, {0, 0}, {0, 1}, {1, 1}};

}  // namespace

TEST(ConstrainedTriangulatorTest, ClockwiseQuadIsFilledAndReversedQuadIsNot) {
    const std::vector<EdgeConstraint> clockwise = Outline({{1, 2, 3, 0}});
    const Result filled = Triangulated(kSquare, clockwise);
    EXPECT_EQ(filled.triangles.size(), 6u);
    EXPECT_NEAR(filled.area, 1.0, 1e-6);
    EXPECT_TRUE(filled.clockwise);
    EXPECT_TRUE(HasEveryEdge(filled, clockwise));

    // The same corners run counter-clockwise here, as a hole does, so nothing lies inside the
    // outline and no triangle is kept.
    EXPECT_TRUE(Triangulated(kSquare, Outline({{0, 3, 2, 1}})).triangles.empty());
}

TEST(ConstrainedTriangulatorTest, OutlinesThatAreDelaunayEdgesChangeNothing) {
    // The outline of a convex quad is already in the triangulation: the result is the plain
    // Delaunay one, and so it is without any outline.
    std::vector<EdgeConstraint> none;
    std::vector<EdgeConstraint> outline = Outline({{1, 2, 3, 0}});
    Triangulator plain(PlanePoints(kSquare), kPlaneNormal);
    const std::vector<int32_t> expected = plain.Triangulate();
    engine::LogCapture log;
    // Whole index lists are compared, so the order of the triangles and of their corners must
    // agree too, not just the shape.
    EXPECT_EQ(ConstrainedTriangulator(PlanePoints(kSquare), outline, kPlaneNormal).Triangulate(), expected);
    EXPECT_EQ(ConstrainedTriangulator(PlanePoints(kSquare), none, kPlaneNormal).Triangulate(), expected);
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
    for (const EdgeConstraint& e : outline) EXPECT_EQ(e.t1, -1);  // no swap touched them

    geometry_test::Random random(5);
    std::vector<Vector2> cloud{{1, 0.5f}, {0, 0.5f}};
    for (int i = 0; i < 60; ++i) cloud.emplace_back(random.Range(0, 1), random.Range(0, 1));
    Triangulator plainCloud(PlanePoints(cloud), kPlaneNormal);
    EXPECT_EQ(ConstrainedTriangulator(PlanePoints(cloud), none, kPlaneNormal).Triangulate(), plainCloud.Triangulate());
}

TEST(ConstrainedTriangulatorTest, ConcaveHolesAndSeparateOutlines) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        std::vector<Loop> loops;
        size_t triangles;
        double area;
    };
    // A region without holes needs two triangles fewer than it has corners, and each hole adds
    // two: the L has 6 - 2 = 4 with area 4 - 1 = 3, the holed square 8 + 2 - 2 = 8 with area 9 - 1
    // = 8, and the two squares 2 + 2 = 4 with the gap between them left empty.
    const Case cases[] = {
        // L: (0,0) (0,2) (1,2) (1,1) (2,1) (2,0) clockwise; the notch must stay empty.
        {"L shape", {{2, 0}, {0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}}, {{1, 2, 3, 4, 5, 0}}, 4, 3.0},
        // 3 x 3 square, clockwise, around a 1 x 1 hole wound the other way.
        {"square with hole",
         {{3, 0}, {0, 0}, {0, 3}, {3, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}},
         {{1, 2, 3, 0}, {4, 5, 6, 7}},
         8,
         8.0},
        {"two squares",
         {{1, 0}, {0, 0}, {0, 1}, {1, 1}, {3, 0}, {3, 1}, {4, 1}, {4, 0}},
         {{1, 2, 3, 0}, {4, 5, 6, 7}},
         4,
         2.0},
    };
    for (const Case& c : cases) {
        const std::vector<EdgeConstraint> outline = Outline(c.loops);
        const Result r = Triangulated(c.points, outline);
        EXPECT_EQ(r.triangles.size() / 3, c.triangles) << c.name;
        EXPECT_NEAR(r.area, c.area, 1e-5) << c.name;
        EXPECT_TRUE(r.clockwise) << c.name;
        EXPECT_TRUE(HasEveryEdge(r, outline)) << c.name;
    }
}

TEST(ConstrainedTriangulatorTest, RandomStarPolygonsAreCoveredExactly) {
    // Star-shaped polygons with deep notches: many outline edges are not Delaunay edges and
    // must be swapped in; the kept triangles must tile the polygon.
    for (const int n : {8, 30, 120}) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            geometry_test::Random random(seed * 7919 + static_cast<uint64_t>(n));
            std::vector<Vector2> xy;
            double area = 0;
            for (int i = 0; i < n; ++i) {
                // Each point keeps to its own sector, so the angles rise without ties and
                // neighbours are at most 1.8 sectors apart, 81 degrees for n = 8. That keeps the
                // outline from crossing itself, however much the radii jump.
                const float angle = 2.0f * engine::Mathf::PI * (static_cast<float>(i) + random.Range(0.1f, 0.9f)) / n;
                const float radius = random.Range(0.2f, 1.0f);
                xy.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
            }
            for (int i = 0; i < n; ++i) {
                const Vector2 a = xy[static_cast<size_t>(i)], b = xy[static_cast<size_t>((i + 1) % n)];
                // Shoelace sum, positive because the points run counter-clockwise. It uses no
                // triangles, so it is an independent measure for the result.
                area += 0.5 * (double(a.x) * b.y - double(b.x) * a.y);
            }
            // The points run counter-clockwise; the outline runs the other way.
            Loop loop;
            for (int i = n - 1; i >= 0; --i) loop.push_back(i);
            const std::vector<EdgeConstraint> outline = Outline({loop});
            engine::LogCapture log;
            const Result r = Triangulated(xy, outline);
            // A polygon cut up between its own corners gives n - 2 triangles, 118 for n = 120;
            // another number would mean gaps or spill over the outline.
            EXPECT_EQ(r.triangles.size() / 3, static_cast<size_t>(n - 2)) << "n " << n << " seed " << seed;
            EXPECT_NEAR(r.area, area, 1e-4 * area) << "n " << n << " seed " << seed;
            EXPECT_TRUE(r.clockwise);
            EXPECT_TRUE(HasEveryEdge(r, outline)) << "n " << n << " seed " << seed;
            EXPECT_TRUE(log.Entries().empty()) << log.Dump();
        }
    }
}

TEST(ConstrainedTriangulatorTest, BadOutlinesAreSkippedWithoutHarm) {
    engine::LogCapture log;
    // An edge whose ends coincide is not enforced; one naming unknown points is reported.
    std::vector<EdgeConstraint> outline = Outline({{1, 2, 3, 0}});
    outline.emplace_back(2, 2);
    outline.emplace_back(1, 40);
    outline.emplace_back(-3, 0);
    const Result r = Triangulated(kSquare, outline);
    EXPECT_EQ(r.triangles.size(), 6u);
    // The edges 1-40 and -3-0 are the two counted here; 2-2 names a known point and is passed over
    // without being reported.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 outline edge(s) name points outside the 4 input points"));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    const Case cases[] = {
        {"collinear", {{4, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"duplicates", {{1, 0}, {0, 0}, {0, 1}, {0, 1}, {1, 1}}},
        {"nan", {{1, 0}, {0, 0}, {nan, 1}, {1, nan}, {1, 1}}},
        {"all equal", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const Result bad = Triangulated(c.points, Outline({{1, 2, 3, 4, 0}}));
        // For degenerate input the promise is small: the call returns, and the indices it gives
        // stay within the five points. An empty result passes too.
        for (int32_t v : bad.triangles) EXPECT_TRUE(v >= 0 && v < 5) << c.name;
    }
}
