#pragma once
// One point of a triangulation: its input index, its coordinates in the plane of the cut and
// the bin it was sorted into.

#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"

struct TriangulationPoint {
    int32_t index = 0;       ///< index in the input list; the super-triangle points are N, N+1, N+2
    engine::Vector2 coords;  ///< projected coordinates, normalised in place by the triangulator
    int32_t bin = 0;         ///< bin number, 0 until the points are sorted into bins

    TriangulationPoint() = default;
    TriangulationPoint(int32_t index_, engine::Vector2 coords_) : index(index_), coords(coords_) {}

    /// "{coords} -> {bin}".
    std::string ToString() const;
};
