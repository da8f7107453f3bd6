#pragma once
// Checks shared by the geometry suites: closedness and volume of a piece, triangle areas in a
// triangulator's frame, seeded random numbers that do not depend on the standard library.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "destruction/geometry/FragmentData.h"
#include "destruction/geometry/Triangulator.h"

namespace geometry_test {

/// What a closed-surface check found. `problem` is empty when the surface is closed.
struct SurfaceReport {
    std::string problem;
    double volume = 0.0;  ///< signed, divergence theorem
    int triangles = 0;    ///< non-degenerate triangles after merging
};

/// How CheckClosed decides that two vertices are one point of the surface.
enum class Weld {
    Near,   ///< closer than 1e-5 (each joins the first earlier vertex that close)
    Exact,  ///< exactly the same position (0 equals -0), as a renderer or a physics engine welds
};

/// Merges positions (by `weld`), drops triangles that collapse, then requires every directed
/// edge to appear once and its reverse once. Reads both triangle lists of `piece`.
SurfaceReport CheckClosed(const FragmentData& piece, Weld weld = Weld::Near);

/// Signed volume of the triangles of `piece`, in double precision.
double SignedVolume(const FragmentData& piece);

/// Signed area (B - A) x (C - A) of triangle (a, b, c) in the triangulator's normalised frame.
double SignedArea(const Triangulator& t, int32_t a, int32_t b, int32_t c);

/// Deterministic generator: the standard 64-bit Mersenne Twister (its sequence is fixed by the
/// standard) with a mapping to floats of our own (the library's distributions are not fixed).
class Random {
public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    uint64_t Next() { return engine_(); }
    /// Uniform in [lo, hi).
    float Range(float lo, float hi);
    /// Uniformly distributed unit vector.
    engine::Vector3 OnUnitSphere();

private:
    std::mt19937_64 engine_;
};

/// 64-bit FNV-1a over the bytes of what is fed in: a fingerprint of an output, bit for bit.
class Fingerprint {
public:
    void Add(const void* data, size_t size);
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof value);
    }
    template <class T>
    void AddAll(const std::vector<T>& values) {
        Add(values.size());
        if (!values.empty()) Add(values.data(), values.size() * sizeof(T));
    }
    void Add(const std::string& text) { AddAll(std::vector<char>(text.begin(), text.end())); }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

/// A closed shape of the stress runs.
struct StressShape {
    const char* name;
    std::function<std::unique_ptr<engine::MeshData>()> mesh;
};
/// Small and large UV spheres, a torus, an L prism and a box.
const std::vector<StressShape>& StressShapes();

/// One cut of a sequence: the piece cut, the plane, and the two new pieces.
struct SequenceCut {
    const FragmentData& piece;
    engine::Vector3 normal, origin;
    const FragmentData& top;
    const FragmentData& bottom;
};

/// `cuts` successive cuts of `source`, each through the centre of the box of the piece with the
/// most triangles, with a random unit normal from `seed`; `onCut` sees every cut. Returns the
/// pieces (empty ones included).
std::vector<std::unique_ptr<FragmentData>> CutSequence(const FragmentData& source, uint64_t seed, int cuts,
                                                       const std::function<void(const SequenceCut&)>& onCut);

/// A cut face as the slicer hands it to the constrained triangulator: an outer outline and
/// holes, as points of a plane and directed outline edges (outer clockwise seen along the
/// normal, holes the other way), the edges in short runs in a shuffled order and the points
/// numbered by first use, as welding leaves them.
struct CutOutline {
    std::vector<MeshVertex> points;
    std::vector<EdgeConstraint> edges;
    engine::Vector3 normal;  ///< the normal to triangulate with
};

/// A wobbly outer loop and `holes` wobbly holes with about `points` points in all, in the
/// plane through the origin with normal `normal`. `straightRun` points of the outer loop are
/// put on a nearly straight chord (within rounding of it), as an earlier flat cap leaves them.
CutOutline RandomCutOutline(uint64_t seed, int holes, int points, engine::Vector3 normal, int straightRun = 0);

/// Fifteen points in the plane of which the twelfth lies on an edge of the triangulation within
/// rounding, so that its point-location walk goes round in circles.
std::vector<engine::Vector2> PointOnAnEdgeWithinRounding();

/// Points in the xy plane projected to exactly (x, y) by a triangulator with kPlaneNormal: the
/// first two points must share y with the first one further along +x.
std::vector<MeshVertex> PlanePoints(const std::vector<engine::Vector2>& xy);
inline constexpr engine::Vector3 kPlaneNormal{0.0f, 0.0f, -1.0f};

}  // namespace geometry_test
