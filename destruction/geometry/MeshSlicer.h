#pragma once
// Cuts one piece with a plane into an upper and a lower piece and closes both cuts with a cap.
//
// Every vertex goes to the side the plane puts it on (a vertex on the plane goes up), a
// triangle that straddles the plane is split at its two crossing edges, and the crossing
// points become vertices of both pieces and corners of the cap. The cap is triangulated by the
// constrained triangulator from the directed outline the split triangles leave in the upper
// piece; the upper cap faces -n, the lower cap +n, each out of its piece.
//
// Stateless; called once per cut by the fragmenter and the slicing tool.

#include <cstdint>
#include <memory>
#include <vector>

#include "destruction/geometry/FragmentData.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class MeshSlicer {
public:
    /// Cuts `meshData` (left unchanged) by the plane through `sliceOrigin` with normal
    /// `sliceNormal` (local space; any length, the cap normals get that length). The upper
    /// piece is the side the normal points to. Cap texture coordinates are the position in the
    /// cap's plane, from the lower-left corner of its projected box, times `textureScale` plus
    /// `textureOffset`. The new pieces' Bounds are not computed (call CalculateBounds).
    ///
    /// Vertices within the weld distance (1e-5) of the plane lie on it; a plane that only
    /// touches the piece from above leaves the upper piece empty and the lower one whole. Both
    /// pieces are closed under exact-position welding: crossing points are computed once per
    /// edge direction (from the upper end), the surface takes the cap's welded positions, and
    /// triangles without area are dropped (README, "Watertight cuts").
    ///
    /// Malformed triangle lists (an index count that is not a multiple of three, indices
    /// outside the piece) lose the offending triangles, with a warning; so do straddling
    /// triangles with non-finite corners. A crossing the intersection refuses (a normal shorter
    /// than 1e-5) is cut at its clamped parameter instead of losing its triangle. A cut that
    /// meets the piece in fewer than three distinct points, or whose points cannot be projected
    /// onto the plane, leaves both pieces without a cap.
    static void Slice(const FragmentData& meshData, engine::Vector3 sliceNormal, engine::Vector3 sliceOrigin,
                      engine::Vector2 textureScale, engine::Vector2 textureOffset,
                      std::unique_ptr<FragmentData>& topSlice, std::unique_ptr<FragmentData>& bottomSlice);

private:
    /// Sides of the vertices: below, above, or on the plane (within the weld distance; counts
    /// as above).
    static constexpr uint8_t kBelow = 0;
    static constexpr uint8_t kAbove = 1;
    static constexpr uint8_t kOnPlane = 2;

    /// Where the cut points start in each piece's Vertices, and whether vertices lie on the plane.
    struct Split {
        int32_t topFirstCut = 0;
        int32_t bottomFirstCut = 0;
        bool throughVertices = false;
    };

    static std::vector<uint8_t> Classify(const FragmentData& meshData, engine::Vector3 sliceNormal,
                                         engine::Vector3 sliceOrigin);
    static void SplitTriangles(const FragmentData& meshData, FragmentData& topSlice, FragmentData& bottomSlice,
                               engine::Vector3 sliceNormal, engine::Vector3 sliceOrigin,
                               const std::vector<uint8_t>& side, SlicedMeshSubmesh subMesh);
    static void SplitTriangle(int32_t v1_idx, int32_t v2_idx, int32_t v3_idx, engine::Vector3 sliceNormal,
                              engine::Vector3 sliceOrigin, const FragmentData& meshData,
                              const std::vector<uint8_t>& side, FragmentData& topSlice, FragmentData& bottomSlice,
                              SlicedMeshSubmesh subMesh, bool v3BelowCutPlane);
    static void FillCutFaces(FragmentData& topSlice, FragmentData& bottomSlice, engine::Vector3 sliceNormal,
                             engine::Vector2 textureScale, engine::Vector2 textureOffset, const Split& split);
};
