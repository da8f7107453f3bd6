// Differential check of both triangulators: on seeded inputs of every kind the output must
// stay bit for bit what the reference implementation produced when these fingerprints were
// recorded: the triangles and their order, the table, the normalised points, the scale, the
// outline bookkeeping and the log. A faster implementation has to reproduce all of it.
//
// A fingerprint is recorded only from the reference; when one fails, the change is a change of
// output, not a reason to record a new value.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "GeometryTestSupport.h"
#include "destruction/geometry/ConstrainedTriangulator.h"
#include "engine/base/Log.h"

using engine::Vector2;
using engine::Vector3;
using geometry_test::Fingerprint;

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Everything one run needs. The default normal suits points laid out in the z = 0 plane, and edges
// stays empty for inputs that only the unconstrained triangulator sees.
struct Input {
    std::vector<MeshVertex> points;
    Vector3 normal{0, 0, -1};
    std::vector<EdgeConstraint> edges;
};

// Uniform in the unit square from the standard generator; seed 0x5EED0000 + n gives exactly the
// benchmark's points.
Input Uniform(int n, uint64_t seed) {
    geometry_test::Random random(seed);
    Input in;
    for (int i = 0; i < n; ++i) {
        // Separate declarators draw x before y. Drawing both inside the constructor call would
        // leave their order to the compiler, and the same seed could then give other points.
        const float x = random.Range(0, 1), y = random.Range(0, 1);
        in.points.emplace_back(Vector3(x, y, 0));
    }
    return in;
}

Input FromXY(const std::vector<Vector2>& xy) {
    Input in;
    in.points = geometry_test::PlanePoints(xy);
    return in;
}

// Point (i, j) gets index i * side + j, which the square-hole case relies on. At 0 degrees the
// coordinates are exact integers, so the four corners of each cell lie exactly on one circle and
// the choice of diagonal is a pure tie. Turning the lattice lets rounding disturb those ties.
Input Lattice(int side, float degrees) {
    const float c = std::cos(degrees * 0.0174532925f), s = std::sin(degrees * 0.0174532925f);
    std::vector<Vector2> xy;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) xy.emplace_back(c * i - s * j, s * i + c * j);
    return FromXY(xy);
}

// Counter-clockwise from (1, 0), in steps of 0.6 degrees for n = 600. Up to rounding, every
// triangulation of such points is Delaunay, so the output depends on how ties are broken.
Input Circle(int n) {
    std::vector<Vector2> xy;
    for (int i = 0; i < n; ++i) {
        const float a = 6.28318531f * static_cast<float>(i) / static_cast<float>(n);
        xy.emplace_back(std::cos(a), std::sin(a));
    }
    return FromXY(xy);
}

Input Duplicated(int n, uint64_t seed) {
    Input in = Uniform(n, seed);
    // Each point once more right after it, from the third on (the first two set the frame).
    const std::vector<MeshVertex> once = in.points;
    // Needs n >= 2. The list is rebuilt from the copy, because the originals are overwritten here.
    // 400 points become 2 + 2 * 398 = 798.
    in.points.assign(once.begin(), once.begin() + 2);
    for (size_t i = 2; i < once.size(); ++i) in.points.insert(in.points.end(), {once[i], once[i]});
    return in;
}

// Gives 2 + clusters * each points, so 20 clusters of 40 make 802. With a spread of 1e-6,
// coordinates between 0.5 and 1 have only some thirty float values to fall on per axis, so points
// nearly or exactly coincide.
Input Clusters(int clusters, int each, float spread, uint64_t seed) {
    geometry_test::Random random(seed);
    // Two fixed points one unit apart come first, because the first two set the frame. Taken from
    // a cluster, they could be almost the same point.
    Input in = FromXY({{1, 0.5f}, {0, 0.5f}});
    for (int c = 0; c < clusters; ++c) {
        const Vector3 centre(random.Range(0, 1), random.Range(0, 1), 0);
        for (int i = 0; i < each; ++i)
            in.points.emplace_back(centre + Vector3(random.Range(-spread, spread), random.Range(-spread, spread), 0));
    }
    return in;
}

// Points of an oblique plane far from the origin, so that the projection rounds.
Input Oblique(int n, uint64_t seed) {
    geometry_test::Random random(seed);
    Input in;
    in.normal = Vector3(1, 2, 3);
    // u is perpendicular to the normal, since 1 * 2 + 2 * (-1) + 3 * 0 = 0, and the cross product
    // makes v perpendicular to both. The two span the plane even though the normal is not of unit
    // length.
    const Vector3 u = Vector3(2, -1, 0).Normalized(), v = Vector3::Cross(in.normal, u).Normalized();
    // Near 1000 adjacent floats are about 6e-5 apart, so each point is already rounded off the
    // exact plane before it is projected.
    const Vector3 base(1000, -250, 40);
    for (int i = 0; i < n; ++i) in.points.emplace_back(base + u * random.Range(-3, 3) + v * random.Range(-2, 2));
    return in;
}

Input Outline(uint64_t seed, int holes, int points, int straightRun, Vector3 normal = Vector3(0.2f, -1, 0.4f)) {
    const geometry_test::CutOutline cap = geometry_test::RandomCutOutline(seed, holes, points, normal, straightRun);
    Input in;
    in.points = cap.points;
    in.normal = cap.normal;
    in.edges = cap.edges;
    return in;
}

// A closed outline around the origin with one point per angular sector. The radius varies freely
// between 0.2 and 1, which makes deep notches, but the growing angle keeps the outline from
// crossing itself.
Input Star(int n, uint64_t seed) {
    geometry_test::Random random(seed);
    std::vector<Vector2> xy;
    for (int i = 0; i < n; ++i) {
        // The jitter stays between 0.1 and 0.9 of the sector, so neighbours never swap or share an
        // angle. With n = 8, point 1 lies between 49.5 and 85.5 degrees.
        const float angle = 6.28318531f * (static_cast<float>(i) + random.Range(0.1f, 0.9f)) / n;
        const float radius = random.Range(0.2f, 1.0f);
        xy.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    Input in = FromXY(xy);
    // The points run counter-clockwise, so walking the indices downwards makes the outline
    // clockwise. Adding n keeps the remainder from going negative: for n = 8 the last edge is 0 to
    // 7.
    for (int i = n - 1; i >= 0; --i) in.edges.emplace_back(i, (i + n - 1) % n);
    return in;
}

// Call it only after Triangulate(), as it reads the state that run leaves behind. The values are
// fed in a fixed order, and changing that order or adding a field would invalidate all recorded
// fingerprints.
void AddTable(Fingerprint& f, const Triangulator& t, const std::vector<int32_t>& result,
              const engine::LogCapture& log) {
    f.AddAll(result);
    f.Add(t.N);
    f.Add(t.triangleCount);
    f.Add(t.normalizationScaleFactor);
    f.AddAll(t.triangulation);
    f.AddAll(t.skipTriangle);
    // This covers the whole point list, including the three super-triangle points after the N
    // input points, so a change there shows even if no returned triangle uses them.
    for (const TriangulationPoint& p : t.points) {
        f.Add(p.index);
        f.Add(p.coords.x);
        f.Add(p.coords.y);
        f.Add(p.bin);
    }
    f.Add(log.Dump());
}

uint64_t PlainFingerprint(const Input& in) {
    // The capture starts before the triangulator is built, so that messages logged by the
    // constructor are part of the fingerprint too.
    engine::LogCapture log;
    Triangulator t(in.points, in.normal);
    const std::vector<int32_t> result = t.Triangulate();
    Fingerprint f;
    AddTable(f, t, result, log);
    return f.Value();
}

uint64_t ConstrainedFingerprint(const Input& in) {
    engine::LogCapture log;
    // The input is const, so the triangulator gets a copy of its own. The same copy is read again
    // after the run, which brings the bookkeeping fields of each edge into the fingerprint.
    std::vector<EdgeConstraint> edges = in.edges;
    ConstrainedTriangulator t(in.points, edges, in.normal);
    const std::vector<int32_t> result = t.Triangulate();
    Fingerprint f;
    AddTable(f, t, result, log);
    for (const EdgeConstraint& e : edges) {
        for (int32_t v : {e.v1, e.v2, e.t1, e.t2, e.t1Edge}) f.Add(v);
    }
    f.AddAll(t.vertexTriangles);
    return f.Value();
}

// The input is a function rather than a finished point list, so each one is built only when its
// case runs and is released afterwards. The 100000 points do not stay in memory for the other
// cases.
struct Case {
    const char* name;
    std::function<Input()> input;
    uint64_t fingerprint;
};

void ExpectFingerprints(const std::vector<Case>& cases, uint64_t (*fingerprint)(const Input&)) {
    for (const Case& c : cases) {
        const uint64_t actual = fingerprint(c.input());
        // A mismatch does not stop the loop, so one run shows every case whose output changed. The
        // value is printed in hex to compare with the table.
        EXPECT_EQ(actual, c.fingerprint) << c.name << ": fingerprint 0x" << std::hex << actual;
    }
}

}  // namespace

TEST(TriangulatorDifferentialTest, DelaunayOutputIsTheReferenceBitForBit) {
    // The first counts sit on steps of the bin grid, whose side is the rounded fourth root of the
    // count: 5 gives 1.50, just below one and a half, hence one bin; 6 gives 1.57, hence 2 x 2; 81
    // gives exactly 3.
    const std::vector<Case> cases = {
        {"3 points", [] { return Uniform(3, 1); }, 0xcdd2afebb1e916da},
        {"5 points (one bin)", [] { return Uniform(5, 2); }, 0x658fd48303265bd8},
        {"6 points (four bins)", [] { return Uniform(6, 3); }, 0xcfa60f1357454e36},
        {"81 points", [] { return Uniform(81, 4); }, 0x70fb8874b769bcae},
        {"1000 points (benchmark)", [] { return Uniform(1000, 0x5EED0000u + 1000); }, 0x3c50dabdc8a8a40f},
        {"10000 points (benchmark)", [] { return Uniform(10000, 0x5EED0000u + 10000); }, 0x592b997dbfd30777},
        {"100000 points (benchmark)", [] { return Uniform(100000, 0x5EED0000u + 100000); }, 0x4937647c868f1c5e},
        {"2500 points", [] { return Uniform(2500, 5); }, 0xc47f88c6e3a35de9},
        {"lattice 40 x 40 (cocircular everywhere)", [] { return Lattice(40, 0); }, 0x669ad09e9d9a7416},
        {"lattice 30 x 30 turned 30 degrees", [] { return Lattice(30, 30); }, 0x3cb719b342ffe71d},
        {"600 points on a circle", [] { return Circle(600); }, 0x6845ff5749e10db8},
        {"every point twice", [] { return Duplicated(400, 6); }, 0x39f6aa029dbfcb3b},
        {"tight clusters", [] { return Clusters(20, 40, 1e-6f, 7); }, 0xd4593d36679d7a85},
        {"oblique plane far out", [] { return Oblique(3000, 8); }, 0x378ef76181649713},
        {"collinear",
         [] {
             // All points have y = 0 and x falls from 50 to 1, so no triangle between them can
             // have any area.
             std::vector<Vector2> line;
             for (int i = 0; i < 50; ++i) line.emplace_back(float(50 - i), 0.0f);
             return FromXY(line);
         },
         0xd1a37f1b898fb51f},
        {"walk that circles (point on an edge)", [] { return FromXY(geometry_test::PointOnAnEdgeWithinRounding()); },
         0x5c0abe618dbcf9d5},
        {"nan and infinite",
         [] {
             // The first two points are finite, so the frame is well defined and the bad values
             // enter only with points 2, 3 and 5. Point 4 is an ordinary one among them.
             return FromXY({{1, 0}, {0, 0}, {kNan, 1}, {0.5f, -kInf}, {0.2f, 0.9f}, {kInf, 0}});
         },
         0xe4056c4738d2974b},
        {"zero normal",
         [] {
             Input in = Uniform(40, 9);
             in.normal = Vector3(0, 0, 0);
             return in;
         },
         0x2204d59d3fcaebe3},
        // Large inputs of every kind, where point location takes its fast path and has to
        // notice when it may not.
        {"20000 points in 200 clusters", [] { return Clusters(200, 100, 1e-4f, 11); },0x3299e5c36a9b18da},
        {"lattice 80 x 80", [] { return Lattice(80, 0); },0x80dc4e88932d81a},
        {"lattice 70 x 70 turned 30 degrees", [] { return Lattice(70, 30); },0x5fa0a89fd784af91},
        {"every point twice, 5000", [] { return Duplicated(5000, 12); },0x75f71c39b16cdf0c},
        {"oblique plane far out, 20000", [] { return Oblique(20000, 13); },0xb98d513beb696f3a},
        {"5000 points on a circle", [] { return Circle(5000); },0xd7ccf9c11947100e},
        {"20000 points, one nan",
         [] {
             Input in = Uniform(20000, 14);
             // A single bad point deep inside an otherwise ordinary large set, far behind the two
             // that set the frame.
             in.points[9000].position.x = kNan;
             return in;
         },
         0x56a7c97f33488647},
    };
    ExpectFingerprints(cases, PlainFingerprint);
}

TEST(TriangulatorDifferentialTest, ConstrainedOutputIsTheReferenceBitForBit) {
    const std::vector<Case> cases = {
        {"star 8", [] { return Star(8, 1); }, 0xc78673f5bc5b231e},
        {"star 120", [] { return Star(120, 2); }, 0xb0799263271b83aa},
        {"star 1000", [] { return Star(1000, 3); }, 0x7cc724620eb819ec},
        {"cut outline 60", [] { return Outline(1, 0, 60, 0); }, 0x31c95a30f551b514},
        {"cut outline 300, 3 holes", [] { return Outline(2, 3, 300, 0); }, 0xeeff0665f31ceb49},
        {"cut outline 2000, 5 holes", [] { return Outline(3, 5, 2000, 0); }, 0x3ee2a18ea2937f63},
        {"cut outline 4000, 8 holes", [] { return Outline(4, 8, 4000, 0, Vector3(0, 0, -1)); }, 0xa6c4f742cfb1fb8b},
        {"cut outline with a straight run of 200", [] { return Outline(5, 2, 800, 200); }, 0x4b3553e7ed5bca66},
        {"cut outline with a straight run of 40", [] { return Outline(6, 1, 120, 40, Vector3(1, 1, 1)); },
         0xb383c59af29680e8},
        {"reversed outline",
         [] {
             Input in = Outline(7, 2, 300, 0);
             // Only the ends are swapped. The edges keep their place in the list, so the points
             // and the order of work stay the same while the outer ring and the holes all run the
             // other way round.
             for (EdgeConstraint& e : in.edges) std::swap(e.v1, e.v2);
             return in;
         },
         0x3baec48213ce2845},
        {"lattice with outline and square hole",
         [] {
             Input in = Lattice(12, 0);
             // Row i is x and column j is y, matching the order in which Lattice() emits its
             // points.
             auto at = [](int i, int j) { return i * 12 + j; };
             // Outer ring clockwise in (x, y), hole counter-clockwise.
             for (int k = 0; k < 11; ++k) {
                 // Each pass adds one edge to each side. For k = 0 these are (0, 0) to (0, 1) up
                 // the left, (0, 11) to (1, 11) along the top, (11, 11) to (11, 10) down the right
                 // and (11, 0) to (10, 0) back along the bottom. The 44 edges close the ring, but
                 // neighbours in the list do not join up.
                 in.edges.emplace_back(at(0, k), at(0, k + 1));
                 in.edges.emplace_back(at(k, 11), at(k + 1, 11));
                 in.edges.emplace_back(at(11, 11 - k), at(11, 10 - k));
                 in.edges.emplace_back(at(11 - k, 0), at(10 - k, 0));
             }
             for (int k = 4; k < 8; ++k) {
                 // The hole spans 4 to 8 on both axes and has 16 edges, starting with (4, 4) to
                 // (5, 4) along the bottom. The nine lattice points strictly inside it belong to
                 // no edge.
                 in.edges.emplace_back(at(k, 4), at(k + 1, 4));
                 in.edges.emplace_back(at(8, k), at(8, k + 1));
                 in.edges.emplace_back(at(12 - k, 8), at(11 - k, 8));
                 in.edges.emplace_back(at(4, 12 - k), at(4, 11 - k));
             }
             return in;
         },
         0x33b1b04bce48ef24},
        {"bad edges among good ones",
         [] {
             Input in = Star(30, 4);
             // A star of 30 has indices 0 to 29, so these are an edge from a point to itself, one
             // past the last point and one with a negative index. They follow the good edges,
             // whose positions in the list stay unchanged.
             in.edges.emplace_back(3, 3);
             in.edges.emplace_back(2, 99);
             in.edges.emplace_back(-1, 4);
             return in;
         },
         0xf7e65dc319e717e6},
        {"no edges", [] { return Uniform(500, 10); }, 0xd1ac34b097b1dc4b},
        {"cut outline 8000, 10 holes", [] { return Outline(15, 10, 8000, 0); },0xfecf50aa91c95dfa},
        {"star 6000", [] { return Star(6000, 16); },0x61cb1554bd0c5d2b},
        {"6000 points, no edges", [] { return Uniform(6000, 17); },0x519d9c086e504b95},
        {"collinear with edges",
         [] {
             // In ring order x runs 4, 0, 1, 2, 3, so the first edge passes through all the other
             // points and the remaining four retrace it. The ring is closed but encloses no area.
             Input in = FromXY({{4, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 0}});
             for (int i = 0; i < 5; ++i) in.edges.emplace_back(i, (i + 1) % 5);
             return in;
         },
         0x23dd1706c6bf7ff},
    };
    ExpectFingerprints(cases, ConstrainedFingerprint);
}
