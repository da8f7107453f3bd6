#pragma once
// Which triangle list of a piece a triangle belongs to; also the submesh index of the mesh
// built from the piece (material 0 draws the source surface, material 1 every cut face).

#include <cstdint>

enum class SlicedMeshSubmesh : int32_t {
    Default = 0,  ///< the surface that came from the source mesh
    CutFace = 1,  ///< faces created by cuts
};

/// Number of triangle lists a piece carries.
inline constexpr int kSlicedMeshSubmeshCount = 2;
