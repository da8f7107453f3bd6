#include "destruction/geometry/MeshSlicer.h"

#include <algorithm>
#include <cmath>

#include "destruction/geometry/ConstrainedTriangulator.h"
#include "destruction/geometry/MathUtils.h"
#include "destruction/geometry/Vector3Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"

using engine::Vector2;
using engine::Vector3;

namespace {

const MeshVertex& VertexAt(const FragmentData& piece, int32_t combinedIndex) {
    const size_t i = static_cast<size_t>(combinedIndex);
    return i < piece.Vertices.size() ? piece.Vertices[i] : piece.CutVertices[i - piece.Vertices.size()];
}

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where the edge a -> b, whose ends the side test put on opposite sides, crosses the plane.
// Usually the plain intersection; it refuses edges shorter than about 1e-5 and, by rounding,
// parameters just outside [0, 1] for ends within rounding of the plane. Dropping the triangle
// then would leave a hole in both pieces, so the parameter is clamped to the edge instead (the
// middle of an edge too short or too flat to say). Only non-finite ends drop the triangle.
bool CrossingPoint(Vector3 a, Vector3 b, Vector3 n, Vector3 o, Vector3& x, float& s) {
    if (MathUtils::LinePlaneIntersection(a, b, n, o, x, s)) return true;
    if (!IsFinite(a) || !IsFinite(b)) return false;
    const float t = (n.z * (o.z - a.z) + (n.x * (o.x - a.x) + n.y * (o.y - a.y))) /
                    ((b.z - a.z) * n.z + ((b.x - a.x) * n.x + (b.y - a.y) * n.y));
    s = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.5f;
    x = Vector3(a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s);
    return IsFinite(x);
}

}  // namespace

void MeshSlicer::Slice(const FragmentData& meshData, Vector3 sliceNormal, Vector3 sliceOrigin, Vector2 textureScale,
                       Vector2 textureOffset, std::unique_ptr<FragmentData>& topSlice,
                       std::unique_ptr<FragmentData>& bottomSlice) {
    const int32_t vertexCount = meshData.vertexCount();
    topSlice = std::make_unique<FragmentData>(vertexCount, meshData.triangleCount());
    bottomSlice = std::make_unique<FragmentData>(vertexCount, meshData.triangleCount());

    std::vector<uint8_t> side(static_cast<size_t>(vertexCount));
    const int32_t surfaceCount = static_cast<int32_t>(meshData.Vertices.size());
    for (int32_t i = 0; i < vertexCount; ++i) {
        const MeshVertex& v = i < surfaceCount ? meshData.Vertices[static_cast<size_t>(i)]
                                               : meshData.CutVertices[static_cast<size_t>(i - surfaceCount)];
        const bool above = Vector3Extensions::IsAbovePlane(v.position, sliceNormal, sliceOrigin);
        side[static_cast<size_t>(i)] = above ? 1 : 0;
        (above ? *topSlice : *bottomSlice).AddMappedVertex(v, i);
    }

    SplitTriangles(meshData, *topSlice, *bottomSlice, sliceNormal, sliceOrigin, side, SlicedMeshSubmesh::Default);
    SplitTriangles(meshData, *topSlice, *bottomSlice, sliceNormal, sliceOrigin, side, SlicedMeshSubmesh::CutFace);
    FillCutFaces(*topSlice, *bottomSlice, -sliceNormal, textureScale, textureOffset);
}

void MeshSlicer::SplitTriangles(const FragmentData& meshData, FragmentData& topSlice, FragmentData& bottomSlice,
                                Vector3 sliceNormal, Vector3 sliceOrigin, const std::vector<uint8_t>& side,
                                SlicedMeshSubmesh subMesh) {
    const std::vector<int32_t>& triangles = meshData.Triangles[static_cast<size_t>(subMesh)];
    const size_t whole = triangles.size() - triangles.size() % 3;
    if (whole != triangles.size()) {
        engine::Log::Warning(engine::Format(
            "MeshSlicer: triangle list {0} holds {1} indices, not a multiple of three; the last {2} are ignored",
            static_cast<int32_t>(subMesh), static_cast<int64_t>(triangles.size()),
            static_cast<int64_t>(triangles.size() - whole)));
    }
    const uint32_t vertexCount = static_cast<uint32_t>(side.size());
    int64_t outOfRange = 0;
    for (size_t i = 0; i < whole; i += 3) {
        const int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Unsigned comparison also rejects negative indices.
        if (static_cast<uint32_t>(a) >= vertexCount || static_cast<uint32_t>(b) >= vertexCount ||
            static_cast<uint32_t>(c) >= vertexCount) {
            ++outOfRange;
            continue;
        }
        const bool aboveA = side[static_cast<size_t>(a)] != 0;
        const bool aboveB = side[static_cast<size_t>(b)] != 0;
        const bool aboveC = side[static_cast<size_t>(c)] != 0;
        // Rotations of (a, b, c) keep the winding; the vertex alone on its side goes last.
        if (aboveA && aboveB && aboveC) {
            topSlice.AddMappedTriangle(a, b, c, subMesh);
        } else if (!aboveA && !aboveB && !aboveC) {
            bottomSlice.AddMappedTriangle(a, b, c, subMesh);
        } else if (aboveA && aboveB) {
            SplitTriangle(a, b, c, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, true);
        } else if (aboveA && aboveC) {
            SplitTriangle(c, a, b, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, true);
        } else if (aboveB && aboveC) {
            SplitTriangle(b, c, a, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, true);
        } else if (aboveA) {
            SplitTriangle(b, c, a, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, false);
        } else if (aboveB) {
            SplitTriangle(c, a, b, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, false);
        } else {
            SplitTriangle(a, b, c, sliceNormal, sliceOrigin, meshData, topSlice, bottomSlice, subMesh, false);
        }
    }
    if (outOfRange > 0) {
        engine::Log::Warning(engine::Format(
            "MeshSlicer: {0} triangle(s) of list {1} name vertices outside the {2} of the piece; they are dropped",
            outOfRange, static_cast<int32_t>(subMesh), static_cast<int64_t>(vertexCount)));
    }
}

void MeshSlicer::SplitTriangle(int32_t v1_idx, int32_t v2_idx, int32_t v3_idx, Vector3 sliceNormal, Vector3 sliceOrigin,
                               const FragmentData& meshData, FragmentData& topSlice, FragmentData& bottomSlice,
                               SlicedMeshSubmesh subMesh, bool v3BelowCutPlane) {
    const MeshVertex& v1 = VertexAt(meshData, v1_idx);
    const MeshVertex& v2 = VertexAt(meshData, v2_idx);
    const MeshVertex& v3 = VertexAt(meshData, v3_idx);

    Vector3 p13, p23;
    float s13 = 0.0f, s23 = 0.0f;
    if (!CrossingPoint(v1.position, v3.position, sliceNormal, sliceOrigin, p13, s13)) return;
    if (!CrossingPoint(v2.position, v3.position, sliceNormal, sliceOrigin, p23, s23)) return;

    const Vector3 n13 = (v1.normal + (v3.normal - v1.normal) * s13).Normalized();
    const Vector3 n23 = (v2.normal + (v3.normal - v2.normal) * s23).Normalized();
    const Vector2 uv13 = v1.uv + (v3.uv - v1.uv) * s13;
    const Vector2 uv23 = v2.uv + (v3.uv - v2.uv) * s23;

    topSlice.AddCutFaceVertex(p13, n13, uv13);
    topSlice.AddCutFaceVertex(p23, n23, uv23);
    bottomSlice.AddCutFaceVertex(p13, n13, uv13);
    bottomSlice.AddCutFaceVertex(p23, n23, uv23);

    const int32_t tP23 = static_cast<int32_t>(topSlice.Vertices.size()) - 1;
    const int32_t tP13 = tP23 - 1;
    const int32_t bP23 = static_cast<int32_t>(bottomSlice.Vertices.size()) - 1;
    const int32_t bP13 = bP23 - 1;
    const int32_t tC = static_cast<int32_t>(topSlice.CutVertices.size());
    auto topMap = [&topSlice](int32_t v) { return topSlice.IndexMap[static_cast<size_t>(v)]; };
    auto bottomMap = [&bottomSlice](int32_t v) { return bottomSlice.IndexMap[static_cast<size_t>(v)]; };

    // The outline edge runs the way the upper cap runs along the cut: against the upper
    // piece's surface triangle on the same segment.
    if (v3BelowCutPlane) {
        topSlice.AddTriangle(tP23, tP13, topMap(v2_idx), subMesh);
        topSlice.AddTriangle(tP13, topMap(v1_idx), topMap(v2_idx), subMesh);
        bottomSlice.AddTriangle(bottomMap(v3_idx), bP13, bP23, subMesh);
        topSlice.Constraints.emplace_back(tC - 2, tC - 1);
    } else {
        topSlice.AddTriangle(tP13, tP23, topMap(v3_idx), subMesh);
        bottomSlice.AddTriangle(bottomMap(v1_idx), bottomMap(v2_idx), bP13, subMesh);
        bottomSlice.AddTriangle(bottomMap(v2_idx), bP23, bP13, subMesh);
        topSlice.Constraints.emplace_back(tC - 1, tC - 2);
    }
}

void MeshSlicer::FillCutFaces(FragmentData& topSlice, FragmentData& bottomSlice, Vector3 sliceNormal,
                              Vector2 textureScale, Vector2 textureOffset) {
    topSlice.WeldCutFaceVertices();
    const size_t count = topSlice.CutVertices.size();
    if (count < 3) return;

    ConstrainedTriangulator triangulator(topSlice.CutVertices, topSlice.Constraints, sliceNormal);
    const std::vector<int32_t> triangles = triangulator.Triangulate();

    // Points that project onto one spot (or overflow) give no usable plane coordinates; a cap
    // built from them would be garbage, so the pieces stay open instead.
    const float f = triangulator.normalizationScaleFactor;
    bool projected = std::isfinite(f) && f > 0.0f;
    for (size_t i = 0; projected && i < count; ++i) projected = IsFinite(triangulator.points[i].coords);
    if (!projected) {
        engine::Log::Warning(engine::Format(
            "MeshSlicer: the {0} cut points do not span the cut plane; the pieces are left without a cap",
            static_cast<int64_t>(count)));
        return;
    }

    for (size_t i = 0; i < count; ++i) {
        const Vector3 p = topSlice.CutVertices[i].position;
        const Vector2 c = triangulator.points[i].coords;
        const Vector2 uv(textureOffset.x + textureScale.x * (f * c.x), textureOffset.y + textureScale.y * (f * c.y));
        topSlice.CutVertices[i] = MeshVertex(p, sliceNormal, uv);
        bottomSlice.CutVertices[i] = MeshVertex(p, -sliceNormal, uv);
    }

    if (triangles.empty()) return;
    const int32_t tOff = static_cast<int32_t>(topSlice.Vertices.size());
    const int32_t bOff = static_cast<int32_t>(bottomSlice.Vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        topSlice.AddTriangle(tOff + a, tOff + b, tOff + c, SlicedMeshSubmesh::CutFace);
        bottomSlice.AddTriangle(bOff + a, bOff + c, bOff + b, SlicedMeshSubmesh::CutFace);
    }
}
