// Plane slicing: closed pieces with outward caps, the side rules, and malformed input.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "GeometryTestSupport.h"
#include "destruction/geometry/MathUtils.h"
#include "destruction/geometry/MeshPrimitives.h"
#include "destruction/geometry/MeshSlicer.h"
#include "destruction/geometry/Vector3Extensions.h"
#include "engine/base/Log.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Each test builds a mesh, slices it through Cut and checks both resulting pieces. A piece keeps
// its surface triangles in list 0 and its cut-face triangles in list 1; one index range covers
// both vertex arrays, Vertices first and CutVertices after them. NewCap relies on that numbering
// to tell the cap of the latest cut from older cut faces. ExpectClosedCut gathers the checks a
// proper cut must pass, and the tests on whole meshes share it, while single triangles pin down
// the side rules and counts. The last test feeds in broken indices and non-finite numbers and asks
// only for well-formed output and, in some cases, a warning.
struct Pieces {
    std::unique_ptr<FragmentData> top, bottom;
};

// Texture scale 1 and offset 0 leave cap coordinates in mesh units, which the unit cube test
// relies on. Slice hands both pieces back through the two pointers, and callers dereference them
// unchecked, so both must be set even when one side is empty.
Pieces Cut(const FragmentData& piece, Vector3 normal, Vector3 origin) {
    Pieces p;
    MeshSlicer::Slice(piece, normal, origin, Vector2(1, 1), Vector2(0, 0), p.top, p.bottom);
    return p;
}

// Triangles of the newest cap: cut-face triangles made of cut-face vertices only.
std::vector<std::array<Vector3, 3>> NewCap(const FragmentData& piece) {
    // A later cut turns an older cap into ordinary vertices while its triangles stay in list 1.
    // With 24 ordinary vertices, {24, 25, 26} belongs to the new cap, and {3, 4, 5} is left over
    // from an earlier one.
    std::vector<std::array<Vector3, 3>> cap;
    const auto& list = piece.Triangles[1];
    const int32_t first = static_cast<int32_t>(piece.Vertices.size());
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        if (list[i] < first || list[i + 1] < first || list[i + 2] < first) continue;
        std::array<Vector3, 3> t;
        // Subtracting the ordinary vertex count turns the shared index into a position in
        // CutVertices; the test above has already ruled out a negative result.
        for (size_t k = 0; k < 3; ++k) t[k] = piece.CutVertices[static_cast<size_t>(list[i + k] - first)].position;
        cap.push_back(t);
    }
    return cap;
}

// The result is not normalised: its length is twice the triangle's area, so a triangle without
// area gives zero. Callers that need a direction normalise it themselves.
Vector3 FaceNormal(const std::array<Vector3, 3>& t) { return Vector3::Cross(t[1] - t[0], t[2] - t[0]); }

// No triangle with two corners at one position.
void ExpectNoCollapsedTriangles(const FragmentData& piece, const std::string& name) {
    // Both lists are checked, so surface slivers along the cut and bad cap triangles are caught
    // alike. Three distinct corners on one line still pass, because only equal corners are
    // compared.
    for (const auto& list : piece.Triangles) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            Vector3 c[3];
            for (size_t k = 0; k < 3; ++k) {
                const size_t v = static_cast<size_t>(list[i + k]);
                // An index at or past the ordinary vertex count refers to CutVertices, so the
                // array has to be chosen for each corner separately.
                c[k] = v < piece.Vertices.size() ? piece.Vertices[v].position
                                                 : piece.CutVertices[v - piece.Vertices.size()].position;
            }
            EXPECT_FALSE(c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) << name << ": triangle " << i / 3;
        }
    }
}

// Both pieces closed when welded by exact position (cap and surface share their cut points bit
// for bit), no triangle without area, volumes adding up, each new cap facing out of its piece.
void ExpectClosedCut(const FragmentData& source, const Pieces& p, Vector3 normal, const std::string& name) {
    // The source volume is the reference for the sum below. Its tolerance is relative, one part in
    // ten thousand, so the same check serves small and large meshes.
    const double volume = geometry_test::SignedVolume(source);
    const geometry_test::SurfaceReport top = geometry_test::CheckClosed(*p.top, geometry_test::Weld::Exact);
    const geometry_test::SurfaceReport bottom = geometry_test::CheckClosed(*p.bottom, geometry_test::Weld::Exact);
    EXPECT_EQ(top.problem, "") << name << " (upper piece)";
    EXPECT_EQ(bottom.problem, "") << name << " (lower piece)";
    ExpectNoCollapsedTriangles(*p.top, name + " (upper piece)");
    ExpectNoCollapsedTriangles(*p.bottom, name + " (lower piece)");
    EXPECT_NEAR(top.volume + bottom.volume, volume, 1e-4 * std::fabs(volume)) << name;
    // A piece wound inside out would have a negative volume. The small allowance covers rounding
    // around zero, which is also the volume of an empty piece.
    EXPECT_GE(top.volume, -1e-6) << name;
    EXPECT_GE(bottom.volume, -1e-6) << name;

    const std::vector<std::array<Vector3, 3>> topCap = NewCap(*p.top), bottomCap = NewCap(*p.bottom);
    // A plane may pass between the parts of a piece that fell apart earlier: no outline, no cap.
    EXPECT_EQ(topCap.empty(), p.top->Constraints.empty()) << name;
    // Both caps fill the same outline, so they need the same number of triangles, just with
    // opposite facing.
    EXPECT_EQ(topCap.size(), bottomCap.size()) << name;
    // The upper piece lies on the side the normal points to, so its cap faces out against the
    // normal, and the lower piece's cap faces along it. Zero is accepted because a cap triangle
    // may have its corners on one line.
    for (const auto& t : topCap) EXPECT_LE(Vector3::Dot(FaceNormal(t), normal), 0.0f) << name;
    for (const auto& t : bottomCap) EXPECT_GE(Vector3::Dot(FaceNormal(t), normal), 0.0f) << name;
}

FragmentData FromMesh(const std::unique_ptr<engine::MeshData>& mesh) { return FragmentData(*mesh); }

// The choice of corner matters for this shape: seen from corner 2 at (2, 1), the line to corner 4
// at (1, 2) runs through (1.5, 1.5), outside the L. From corner 3 at (1, 1) no such line leaves
// the outline.
std::unique_ptr<engine::MeshData> LPrism() {
    // L in the xz plane, counter-clockwise; corner 3 (the reflex one) sees all the others.
    return MeshPrimitives::Prism({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1.5f, 3);
}

// The texture coordinates copy x and y, so an interpolated coordinate can be checked directly
// against the position of a cut point. The stored normal is +z whatever the winding, hence tests
// of the winding must compute it from the positions.
FragmentData Triangle(Vector3 a, Vector3 b, Vector3 c) {
    FragmentData piece(0, 0);
    for (Vector3 p : {a, b, c}) piece.Vertices.emplace_back(p, Vector3(0, 0, 1), Vector2(p.x, p.y));
    // IndexMap gets one entry for each of the three vertices, as they are added here by hand and
    // not through the mesh constructor.
    piece.IndexMap.assign(3, 0);
    piece.Triangles[0] = {0, 1, 2};
    return piece;
}

}  // namespace

TEST(MeshSlicerTest, ClosedMeshesGiveTwoClosedPiecesWithOutwardCaps) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<engine::MeshData>()> mesh;
        Vector3 normal, origin;
    };
    // The cases range over one outline, two separate outlines, an outline with a hole and concave
    // outlines. In the corner case the plane is x + y + z = 0.6: the cube corner with sum 1.5 is
    // above, the three next to it have sum 0.5 and stay below, so exactly one corner comes off.
    const Case cases[] = {
        {"cube through its centre",
         [] {
             return MeshPrimitives::Box({1, 1, 1});
         },
         {0, 1, 0},
         {0, 0, 0}},
        {"cube, oblique",
         [] {
             return MeshPrimitives::Box({1, 2, 3});
         },
         {1, 2, 3},
         {0.1f, 0, -0.2f}},
        {"cube through a corner",
         [] {
             return MeshPrimitives::Box({1, 1, 1});
         },
         {1, 1, 1},
         {0.2f, 0.2f, 0.2f}},
        {"sphere", [] { return MeshPrimitives::UvSphere(1, 24, 12); }, {0.3f, 1, -0.2f}, {0, 0.1f, 0}},
        {"torus across its hole (two loops)",
         [] { return MeshPrimitives::Torus(1, 0.3f, 32, 12); },
         {1, 0, 0.05f},
         {0.013f, 0, 0}},
        {"torus along its ring (cap with a hole)",
         [] { return MeshPrimitives::Torus(1, 0.3f, 32, 12); },
         {0.02f, 1, 0},
         {0, 0.017f, 0}},
        {"L prism across (concave cap)", LPrism, {0, 1, 0}, {0, 0.6f, 0}},
        {"L prism through both arms", LPrism, {1, 0.4f, 1}, {1.3f, 0.7f, 1.2f}},
        {"sphere, normal of length 5", [] { return MeshPrimitives::UvSphere(2, 16, 8); }, {0, 0, 5}, {0, 0, 0.3f}},
    };
    for (const Case& c : cases) {
        const FragmentData source = FromMesh(c.mesh());
        // The source must itself be closed and wound outwards, or a failure after the cut would
        // say nothing about the slicer. The positive volume also gives the volume checks a
        // meaningful sign.
        ASSERT_EQ(geometry_test::CheckClosed(source).problem, "") << c.name;
        ASSERT_GT(geometry_test::SignedVolume(source), 0.0) << c.name;
        // The capture starts after the source checks, so what it holds at the end was logged
        // during the cut or its checks. An ordinary cut is expected to log nothing.
        engine::LogCapture log;
        const Pieces p = Cut(source, c.normal, c.origin);
        ExpectClosedCut(source, p, c.normal, c.name);
        EXPECT_TRUE(log.Entries().empty()) << c.name << ": " << log.Dump();
    }
}

// Later cuts work on pieces that already carry caps, so small errors from one cut would show up as
// gaps in the next. The fixed seeds repeat the same sequence of planes on each run.
TEST(MeshSlicerTest, TenSuccessiveRandomCutsStayClosed) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<engine::MeshData>()> mesh;
        uint64_t seed;
    };
    const Case cases[] = {
        {"sphere", [] { return MeshPrimitives::UvSphere(1, 20, 10); }, 11},
        {"torus", [] { return MeshPrimitives::Torus(1, 0.35f, 24, 10); }, 12},
        {"L prism", LPrism, 13},
        {"cube",
         [] {
             return MeshPrimitives::Box({2, 1, 1});
         },
         14},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<FragmentData>> pieces;
        pieces.push_back(std::make_unique<FragmentData>(*c.mesh()));
        const double volume = geometry_test::SignedVolume(*pieces[0]);
        geometry_test::Random random(c.seed);
        for (int cut = 0; cut < 10; ++cut) {
            // Cut the piece with the most triangles through the centre of its box.
            size_t pick = 0;
            // On a tie the earlier piece wins, since only a strictly larger count replaces the
            // pick. This keeps the sequence of cuts reproducible.
            for (size_t i = 1; i < pieces.size(); ++i)
                if (pieces[i]->triangleCount() > pieces[pick]->triangleCount()) pick = i;
            FragmentData& piece = *pieces[pick];
            // The box is recalculated right before its centre is used as the plane's origin, so
            // the plane passes through the box of this piece as it is now.
            piece.CalculateBounds();
            const Vector3 normal = random.OnUnitSphere();
            Pieces p = Cut(piece, normal, piece.Bounds.center);
            const std::string name = std::string(c.name) + ", cut " + std::to_string(cut + 1);
            // The comparison needs the uncut piece, so it has to come before the assignment below,
            // which destroys the object that the reference names.
            ExpectClosedCut(piece, p, normal, name);
            // The upper half takes the slot of the piece it came from and the lower half goes to
            // the end, so ten cuts leave eleven pieces.
            pieces[pick] = std::move(p.top);
            pieces.push_back(std::move(p.bottom));
        }
        double sum = 0;
        for (const auto& piece : pieces) {
            const geometry_test::SurfaceReport r = geometry_test::CheckClosed(*piece);
            EXPECT_EQ(r.problem, "") << c.name;
            sum += r.volume;
        }
        // Each cut was checked against its own source; this compares all pieces with the original
        // mesh, so small losses that pass one by one cannot add up unnoticed.
        EXPECT_NEAR(sum, volume, 1e-4 * volume) << c.name;
    }
}

TEST(MeshSlicerTest, UnitCubeThroughItsCentre) {
    const FragmentData cube = FromMesh(MeshPrimitives::Box({1, 1, 1}));
    const Pieces p = Cut(cube, Vector3(0, 1, 0), Vector3(0, 0, 0));
    for (const FragmentData* piece : {p.top.get(), p.bottom.get()}) {
        // Outward is down for the upper half and up for the lower half, so the expected y of the
        // cap normal is -1 or 1.
        const float sign = piece == p.top.get() ? -1.0f : 1.0f;
        std::set<std::tuple<int, int, int>> planes;
        std::vector<Vector3> positions;
        // Appending Vertices first and CutVertices second reproduces the shared numbering, so the
        // triangle indices can be used on this array as they are.
        for (const auto* list : {&piece->Vertices, &piece->CutVertices})
            for (const MeshVertex& v : *list) positions.push_back(v.position);
        for (const auto& list : piece->Triangles) {
            for (size_t i = 0; i < list.size(); i += 3) {
                const Vector3 n = Vector3::Cross(
                    positions[static_cast<size_t>(list[i + 1])] - positions[static_cast<size_t>(list[i])],
                    positions[static_cast<size_t>(list[i + 2])] - positions[static_cast<size_t>(list[i])]);
                // A triangle with hardly any area has no reliable direction, and normalising it
                // could add a false plane to the set.
                if (n.Magnitude() < 1e-6f) continue;
                const Vector3 u = n.Normalized();
                // Rounding maps the slightly differing normals of one flat face to one key such as
                // (0, 1, 0). A half cube has five outer faces, whole or halved, plus its cap,
                // hence the six expected below.
                planes.insert({static_cast<int>(std::lround(u.x)), static_cast<int>(std::lround(u.y)),
                               static_cast<int>(std::lround(u.z))});
            }
        }
        EXPECT_EQ(planes.size(), 6u);
        // The cap's vertices: the welded ones of the upper piece, shared by index with the
        // lower one (whose later, unwelded entries serve no triangle).
        const size_t capVertices = p.top->CutVertices.size();
        // The plane crosses two triangles on each of the four side faces. That gives a point on
        // each of the four upright edges and one on each of the four diagonals, eight after
        // welding.
        ASSERT_GE(capVertices, 8u);
        for (size_t i = 0; i < capVertices; ++i) {
            // The upright edges run from -0.5 to 0.5, so the crossing is exactly halfway and the
            // comparison with zero needs no tolerance.
            EXPECT_EQ(piece->CutVertices[i].position.y, 0.0f);
            EXPECT_EQ(piece->CutVertices[i].normal, Vector3(0, sign, 0));
        }
        for (const auto& t : NewCap(*piece)) {
            const Vector3 n = FaceNormal(t).Normalized();
            EXPECT_NEAR(n.y, sign, 1e-6f);
        }
        // Cap texture coordinates run from the corner of the cap's projected box.
        float minU = 1e9f, maxU = -1e9f;
        for (size_t i = 0; i < capVertices; ++i) {
            minU = std::min(minU, piece->CutVertices[i].uv.x);
            maxU = std::max(maxU, piece->CutVertices[i].uv.x);
        }
        // The cap is one unit wide and the texture scale is 1, so u has to run from 0 to 1.
        EXPECT_NEAR(minU, 0.0f, 1e-6f);
        EXPECT_NEAR(maxU, 1.0f, 1e-6f);
    }
}

TEST(MeshSlicerTest, SideRulesForSingleTriangles) {
    // On the plane counts as above: a triangle lying in the plane goes up whole.
    const Pieces flat = Cut(Triangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), Vector3(0, 1, 0), Vector3(0, 0, 0));
    EXPECT_EQ(flat.top->Triangles[0].size(), 3u);
    EXPECT_TRUE(flat.top->CutVertices.empty());
    EXPECT_TRUE(flat.bottom->Vertices.empty() && flat.bottom->Triangles[0].empty());
    EXPECT_TRUE(Vector3Extensions::IsAbovePlane({5, 0, 5}, {0, 1, 0}, {0, 0, 0}));
    // This side test has no tolerance: a point 1e-7 under the plane is already below. The slicer's
    // weld distance is a separate rule, tested further down.
    EXPECT_FALSE(Vector3Extensions::IsAbovePlane({5, -1e-7f, 5}, {0, 1, 0}, {0, 0, 0}));

    // One vertex above, two below: one triangle up, two down, two cut points on each side,
    // one outline edge, and no cap from two points.
    for (int rotation = 0; rotation < 3; ++rotation) {
        Vector3 v[3] = {{0, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
        FragmentData tri = Triangle(v[rotation], v[(rotation + 1) % 3], v[(rotation + 2) % 3]);
        const Pieces p = Cut(tri, Vector3(0, 1, 0), Vector3(0, 0, 0));
        EXPECT_EQ(p.top->Triangles[0].size(), 3u);
        // Cutting the tip off leaves a four-sided rest, which takes two triangles. The cut points
        // are (-0.5, 0) and (0.5, 0), halfway down the two slanted edges.
        EXPECT_EQ(p.bottom->Triangles[0].size(), 6u);
        EXPECT_EQ(p.top->CutVertices.size(), 2u);
        EXPECT_EQ(p.bottom->CutVertices.size(), 2u);
        // The outline edge is recorded on the upper piece alone, which is why ExpectClosedCut also
        // looks for it there.
        EXPECT_EQ(p.top->Constraints.size(), 1u);
        EXPECT_TRUE(p.bottom->Constraints.empty());
        EXPECT_TRUE(p.top->Triangles[1].empty() && p.bottom->Triangles[1].empty());
        // Interpolated attributes of the cut point halfway down the edge from (0, 1).
        EXPECT_EQ(p.top->CutVertices[0].uv.y, 0.0f);
        EXPECT_EQ(p.top->CutVertices[0].normal, Vector3(0, 0, 1));
        // Every piece is wound like the source (+z).
        for (const FragmentData* piece : {p.top.get(), p.bottom.get()}) {
            const auto& list = piece->Triangles[0];
            for (size_t i = 0; i < list.size(); i += 3) {
                const Vector3 a = piece->Vertices[static_cast<size_t>(list[i])].position;
                const Vector3 b = piece->Vertices[static_cast<size_t>(list[i + 1])].position;
                const Vector3 c = piece->Vertices[static_cast<size_t>(list[i + 2])].position;
                // The source triangle's cross product has z = 4, so the product is positive only
                // when the part keeps that winding. A part without area would give zero and fail
                // too.
                EXPECT_GT(Vector3::Cross(b - a, c - a).z * Vector3::Cross(v[1] - v[0], v[2] - v[0]).z, 0.0f);
            }
        }
    }
}

TEST(MeshSlicerTest, PlanesThroughFacesEdgesAndVerticesLeaveNoSliversAndNoEmptyPieces) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<engine::MeshData>()> mesh;
        Vector3 normal, origin;
        bool touchesOnly;  // the plane only touches the piece: the upper side is no piece
    };
    const auto cube = [] { return MeshPrimitives::Box({1, 1, 1}); };
    // By the rule for single triangles, a face lying in the plane would go up and form a flat
    // upper piece without volume. For a whole mesh that is merely touched, the expected result is
    // no upper piece at all. The second case puts the plane 4e-6 under the face, less than the
    // weld distance of 1e-5, and must behave the same.
    const Case cases[] = {
        {"through the top face", cube, {0, 1, 0}, {0, 0.5f, 0}, true},
        {"within the weld distance of the top face", cube, {0, 1, 0}, {0, 0.5f - 4e-6f, 0}, true},
        {"through the bottom face from below", cube, {0, -1, 0}, {0, -0.5f, 0}, true},
        {"touching one edge", cube, {1, 1, 0}, {0.5f, 0.5f, 0}, true},
        {"touching one corner", cube, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, true},
        {"through two opposite edges", cube, {1, 1, 0}, {0, 0, 0}, false},
        {"through a ring of vertices", [] { return MeshPrimitives::UvSphere(1, 16, 8); }, {0, 1, 0}, {0, 0, 0}, false},
        {"touching a pole", [] { return MeshPrimitives::UvSphere(1, 16, 8); }, {0, 1, 0}, {0, 1, 0}, true},
        {"through a pole", [] { return MeshPrimitives::UvSphere(1, 16, 8); }, {0.3f, 1, 0}, {0, 1, 0}, false},
        {"through the torus's ring of vertices",
         [] { return MeshPrimitives::Torus(1, 0.3f, 16, 8); },
         {0, 1, 0},
         {0, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        const FragmentData source = FromMesh(c.mesh());
        const Pieces p = Cut(source, c.normal, c.origin);
        // This also runs when the upper piece is empty: its volume is 0, and it has neither an
        // outline nor a cap.
        ExpectClosedCut(source, p, c.normal, c.name);
        if (c.touchesOnly) {
            // Nothing is cut off: the lower piece is the whole source, the upper one empty.
            EXPECT_EQ(p.top->triangleCount(), 0) << c.name;
            EXPECT_TRUE(p.top->Vertices.empty()) << c.name;
            // Comparing the whole index list, not just its length, shows that no triangle was
            // split, dropped or moved to another place.
            EXPECT_EQ(p.bottom->Triangles[0], source.Triangles[0]) << c.name;
            EXPECT_TRUE(p.bottom->CutVertices.empty()) << c.name;
        } else {
            EXPECT_GT(p.top->triangleCount(), 0) << c.name;
            EXPECT_GT(p.bottom->triangleCount(), 0) << c.name;
        }
    }
}

TEST(MeshSlicerTest, VerticesWithinTheWeldDistanceLieOnThePlaneAndShortNormalsStillSplit) {
    // The area is signed, so parts with mixed winding would cancel out and miss the total. Only
    // the surface list is summed, and its indices refer to Vertices, where surface triangles have
    // their own copies of the cut points.
    auto area = [](const FragmentData& piece) {
        double sum = 0;
        const auto& list = piece.Triangles[0];
        for (size_t i = 0; i < list.size(); i += 3) {
            const Vector3 a = piece.Vertices[static_cast<size_t>(list[i])].position;
            const Vector3 b = piece.Vertices[static_cast<size_t>(list[i + 1])].position;
            const Vector3 c = piece.Vertices[static_cast<size_t>(list[i + 2])].position;
            sum += 0.5 * Vector3::Cross(b - a, c - a).z;
        }
        return sum;
    };
    // (0, 4e-6) and (0, -4e-6) are within 1e-5 of y = 0: both lie on the plane, so the
    // triangle goes up whole instead of being split into slivers around the short edge.
    const FragmentData sliver = Triangle({0, 4e-6f, 0}, {1, 1, 0}, {0, -4e-6f, 0});
    const Pieces up = Cut(sliver, Vector3(0, 1, 0), Vector3(0, 0, 0));
    EXPECT_EQ(up.top->Triangles[0], (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(up.bottom->triangleCount(), 0);
    EXPECT_TRUE(up.top->CutVertices.empty());

    // A normal shorter than the intersection accepts (length 1e-6) still splits a straddling
    // triangle: the parameter of the crossing is clamped to the edge instead of losing it.
    Vector3 x;
    float s = 0;
    // This guards the setup: if the intersection accepted so short a normal, the cut below would
    // not reach the case where it is refused.
    ASSERT_FALSE(MathUtils::LinePlaneIntersection({0, 0.5f, 0}, {0, -0.5f, 0}, {0, 1e-6f, 0}, {0, 0, 0}, x, s));
    const FragmentData tri = Triangle({0, 0.5f, 0}, {1, 1, 0}, {0, -0.5f, 0});
    // Times this normal, a height of 0.5 gives only 5e-7, which is under 1e-5. The triangle must
    // split all the same, so the weld distance has to hold for true distances and not for the bare
    // product.
    const Pieces p = Cut(tri, Vector3(0, 1e-6f, 0), Vector3(0, 0, 0));
    // The heights are 0.5, 1 and -0.5: two corners above leave a four-sided upper part of two
    // triangles, and the corner below keeps one.
    EXPECT_EQ(p.top->Triangles[0].size(), 6u);
    EXPECT_EQ(p.bottom->Triangles[0].size(), 3u);
    ASSERT_EQ(p.top->CutVertices.size(), 2u);
    EXPECT_EQ(p.top->CutVertices[0].position, Vector3(0, 0, 0));
    // The source runs clockwise, so its area is -0.5; the tolerance takes the absolute value
    // because a negative one would never be met.
    EXPECT_NEAR(area(*p.top) + area(*p.bottom), area(tri), 1e-6 * std::fabs(area(tri)));  // not lost
}

TEST(MeshSlicerTest, ZeroNormalPutsEverythingAbove) {
    FragmentData source = FromMesh(MeshPrimitives::Box({1, 1, 1}));
    source.Triangles[1] = {0, 1, 2};  // an earlier cap triangle survives the copy
    // With a zero normal each product is zero, and zero counts as above, so the whole piece goes
    // up with both triangle lists unchanged.
    const Pieces p = Cut(source, Vector3(0, 0, 0), Vector3(0, 0, 0));
    EXPECT_TRUE(p.bottom->Vertices.empty());
    EXPECT_EQ(p.bottom->triangleCount(), 0);
    EXPECT_EQ(p.top->Triangles[0], source.Triangles[0]);
    EXPECT_EQ(p.top->Triangles[1], source.Triangles[1]);
    EXPECT_EQ(p.top->Vertices.size(), source.Vertices.size());
    EXPECT_TRUE(p.top->CutVertices.empty());
}

TEST(MeshSlicerTest, LongerNormalGivesTheSamePiecesWithLongerCapNormals) {
    const FragmentData sphere = FromMesh(MeshPrimitives::UvSphere(1, 16, 8));
    // The vector has length 3, which gives (1/3, 2/3, 2/3). No axis is favoured, so the plane cuts
    // the sphere at a slant.
    const Vector3 unit = Vector3(1, 2, 2).Normalized();
    const Pieces a = Cut(sphere, unit, Vector3(0, 0.2f, 0));
    // Direction and origin fix the plane, so doubling the normal must not move it: the triangle
    // lists have to match exactly and positions to within 1e-6. Only the cap normals take over the
    // length.
    const Pieces b = Cut(sphere, unit * 2.0f, Vector3(0, 0.2f, 0));
    // Equal sizes are asserted and not just expected, because the loop below indexes both arrays
    // with one counter.
    ASSERT_EQ(a.top->Vertices.size(), b.top->Vertices.size());
    ASSERT_EQ(a.top->CutVertices.size(), b.top->CutVertices.size());
    EXPECT_EQ(a.top->Triangles[0], b.top->Triangles[0]);
    EXPECT_EQ(a.bottom->Triangles[0], b.bottom->Triangles[0]);
    for (size_t i = 0; i < a.top->Vertices.size(); ++i)
        EXPECT_LT(Vector3::Distance(a.top->Vertices[i].position, b.top->Vertices[i].position), 1e-6f);
    for (const MeshVertex& v : b.top->CutVertices) EXPECT_NEAR(v.normal.Magnitude(), 2.0f, 1e-6f);
    // Lower cut-face vertices past the upper piece's welded count serve no triangle.
    for (size_t i = 0; i < b.top->CutVertices.size(); ++i) EXPECT_EQ(b.bottom->CutVertices[i].normal, unit * 2.0f);
}

TEST(MeshSlicerTest, SecondCutSplitsTheFirstCap) {
    const FragmentData cube = FromMesh(MeshPrimitives::Box({1, 1, 1}));
    const Pieces first = Cut(cube, Vector3(0, 1, 0), Vector3(0, 0, 0));
    // The first lower piece spans y from -0.5 to 0 with its cap on top. The second plane is
    // upright, so it must cut through that cap.
    const Pieces second = Cut(*first.bottom, Vector3(1, 0, 0.3f), Vector3(0.1f, 0, 0));
    ExpectClosedCut(*first.bottom, second, Vector3(1, 0, 0.3f), "second cut");
    for (const FragmentData* piece : {second.top.get(), second.bottom.get()}) {
        // Part of the old cap (facing +y) is still a cut face, now made of ordinary vertices.
        int oldCap = 0;
        const auto& list = piece->Triangles[1];
        for (size_t i = 0; i < list.size(); i += 3) {
            // A triangle that starts with a cut-face index belongs to the new cap. The others are
            // read from Vertices alone, which relies on triangles never mixing the two arrays.
            if (list[i] >= static_cast<int32_t>(piece->Vertices.size())) continue;
            const Vector3 a = piece->Vertices[static_cast<size_t>(list[i])].position;
            const Vector3 b = piece->Vertices[static_cast<size_t>(list[i + 1])].position;
            const Vector3 c = piece->Vertices[static_cast<size_t>(list[i + 2])].position;
            // The comparison adds 1 for each triangle that faces up and has area, so the count
            // shows that this piece kept a share of the old cap.
            oldCap += Vector3::Cross(b - a, c - a).y > 1e-6f;
        }
        EXPECT_GT(oldCap, 0);
        // The new outline crosses the old cap: some cut point lies on the old cap's plane.
        bool onOldCap = false;
        for (const MeshVertex& v : piece->CutVertices) onOldCap |= std::fabs(v.position.y) < 1e-6f;
        EXPECT_TRUE(onOldCap);
    }
}

TEST(MeshSlicerTest, MalformedInputIsHandled) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<FragmentData()> piece;
        Vector3 normal, origin;
        const char* warning;  // expected in the log, or null
    };
    // In the case with bad indices, six are appended, forming {0, 1, 999} and {-1, 2, 3}: one is
    // past the box's 24 vertices and one is negative, so two triangles are reported. In the last
    // case the edges still fit a float, but products of two such lengths overflow to infinity.
    const Case cases[] = {
        {"empty", [] { return FragmentData(0, 0); }, {0, 1, 0}, {0, 0, 0}, nullptr},
        {"index count not a multiple of three",
         [] {
             FragmentData f = FromMesh(MeshPrimitives::Box({1, 1, 1}));
             f.Triangles[0].push_back(0);
             f.Triangles[0].push_back(1);
             return f;
         },
         {0, 1, 0},
         {0, 0, 0},
         "not a multiple of three; the last 2 are ignored"},
        {"indices outside the piece",
         [] {
             FragmentData f = FromMesh(MeshPrimitives::Box({1, 1, 1}));
             f.Triangles[0].insert(f.Triangles[0].end(), {0, 1, 999, -1, 2, 3});
             return f;
         },
         {0, 1, 0},
         {0, 0, 0},
         "2 triangle(s) of list 0 name vertices outside the 24"},
        {"nan and infinite positions",
         [] {
             FragmentData f = FromMesh(MeshPrimitives::UvSphere(1, 12, 6));
             f.Vertices[20].position.x = nan;
             f.Vertices[30].position = Vector3(inf, 0, -inf);
             return f;
         },
         {0, 1, 0.1f},
         {0, 0, 0},
         nullptr},
        {"nan normal",
         [] {
             return FromMesh(MeshPrimitives::Box({1, 1, 1}));
         },
         {nan, 1, 0},
         {0, 0, 0},
         nullptr},
        {"infinite origin",
         [] {
             return FromMesh(MeshPrimitives::Box({1, 1, 1}));
         },
         {0, 1, 0},
         {0, inf, 0},
         nullptr},
        {"coordinates near the float limit",
         [] {
             return FromMesh(MeshPrimitives::Box({3e38f, 3e38f, 3e38f}));
         },
         {0, 1, 0.2f},
         {0, 1e37f, 0},
         "do not span the cut plane"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const FragmentData source = c.piece();
        const Pieces p = Cut(source, c.normal, c.origin);
        // Both pieces are dereferenced in each case, so malformed or empty input must still yield
        // two objects, if need be without triangles.
        for (const FragmentData* piece : {p.top.get(), p.bottom.get()}) {
            for (const auto& list : piece->Triangles) {
                EXPECT_EQ(list.size() % 3, 0u) << c.name;
                // Whatever the input, an index in the output has to name an existing vertex,
                // because later code uses it to address the arrays directly.
                for (int32_t v : list) EXPECT_TRUE(v >= 0 && v < piece->vertexCount()) << c.name;
            }
            // A non-finite cut vertex is tolerated only while the piece has no cut-face triangles
            // that could use it.
            for (const MeshVertex& v : piece->CutVertices)
                EXPECT_TRUE(
                    (std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z)) ||
                    piece->Triangles[1].empty())
                    << c.name;
        }
        // A null entry makes no demand on the log: a message in such a case is neither required
        // nor treated as a failure.
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.name << ": " << log.Dump();
        }
    }
}
