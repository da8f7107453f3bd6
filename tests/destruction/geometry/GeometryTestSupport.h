#pragma once
// Checks shared by the geometry suites: closedness and volume of a piece, triangle areas in a
// triangulator's frame, seeded random numbers that do not depend on the standard library.

#include <cstdint>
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

/// Merges positions closer than 1e-5, drops triangles that collapse, then requires every
/// directed edge to appear once and its reverse once. Reads both triangle lists of `piece`.
SurfaceReport CheckClosed(const FragmentData& piece);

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

/// Points in the xy plane projected to exactly (x, y) by a triangulator with kPlaneNormal: the
/// first two points must share y with the first one further along +x.
std::vector<MeshVertex> PlanePoints(const std::vector<engine::Vector2>& xy);
inline constexpr engine::Vector3 kPlaneNormal{0.0f, 0.0f, -1.0f};

}  // namespace geometry_test
