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

#include <memory>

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
    /// Malformed triangle lists (an index count that is not a multiple of three, indices
    /// outside the piece) lose the offending triangles, with a warning; so do straddling
    /// triangles with non-finite corners. A straddling edge too short (or too flat) for the
    /// intersection is cut at its clamped parameter instead of losing its triangle. A cut that meets the
    /// piece in fewer than three distinct points, or whose points cannot be projected onto the
    /// plane, leaves both pieces without a cap.
    static void Slice(const FragmentData& meshData, engine::Vector3 sliceNormal, engine::Vector3 sliceOrigin,
                      engine::Vector2 textureScale, engine::Vector2 textureOffset,
                      std::unique_ptr<FragmentData>& topSlice, std::unique_ptr<FragmentData>& bottomSlice);

private:
    static void SplitTriangles(const FragmentData& meshData, FragmentData& topSlice, FragmentData& bottomSlice,
                               engine::Vector3 sliceNormal, engine::Vector3 sliceOrigin,
                               const std::vector<uint8_t>& side, SlicedMeshSubmesh subMesh);
    static void SplitTriangle(int32_t v1_idx, int32_t v2_idx, int32_t v3_idx, engine::Vector3 sliceNormal,
                              engine::Vector3 sliceOrigin, const FragmentData& meshData, FragmentData& topSlice,
                              FragmentData& bottomSlice, SlicedMeshSubmesh subMesh, bool v3BelowCutPlane);
    static void FillCutFaces(FragmentData& topSlice, FragmentData& bottomSlice, engine::Vector3 sliceNormal,
                             engine::Vector2 textureScale, engine::Vector2 textureOffset);
};
