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

// How often a cap that does not close its outline is triangulated, in all.
constexpr size_t kCapAttempts = 5;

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

// Appends triangle (a, b, c) of the source, in the piece's numbering (indices already checked).
void AddMapped(FragmentData& piece, int32_t a, int32_t b, int32_t c, SlicedMeshSubmesh subMesh) {
    const int32_t* map = piece.IndexMap.data();
    std::vector<int32_t>& list = piece.Triangles[static_cast<size_t>(subMesh)];
    list.push_back(map[a]);
    list.push_back(map[b]);
    list.push_back(map[c]);
}

// The cut vertex on the edge from `upper` (above the plane, or on it) to `lower` (below):
// position, interpolated normal and texture coordinate. A vertex on the plane is its own cut
// point. False when the edge cannot be cut (non-finite ends).
bool Crossing(const MeshVertex& upper, bool upperOnPlane, const MeshVertex& lower, Vector3 n, Vector3 o,
              MeshVertex& cut) {
    if (upperOnPlane) {
        cut = MeshVertex(upper.position, upper.normal.Normalized(), upper.uv);
        return true;
    }
    Vector3 x;
    float s = 0.0f;
    if (!CrossingPoint(upper.position, lower.position, n, o, x, s)) return false;
    cut = MeshVertex(x, (upper.normal + (lower.normal - upper.normal) * s).Normalized(),
                     upper.uv + (lower.uv - upper.uv) * s);
    return true;
}

bool SamePosition(const FragmentData& piece, int32_t a, int32_t b) {
    return piece.Vertices[static_cast<size_t>(a)].position == piece.Vertices[static_cast<size_t>(b)].position;
}

// Drops the triangles of both lists that use a cut point (index from `firstCut` on) and have
// two corners at one position: splits through a vertex on the plane, or across cut points that
// welded into one, leave them with no area.
void DropCollapsedTriangles(FragmentData& piece, int32_t firstCut) {
    for (std::vector<int32_t>& list : piece.Triangles) {
        size_t kept = 0;
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const int32_t a = list[i], b = list[i + 1], c = list[i + 2];
            const bool usesCut = a >= firstCut || b >= firstCut || c >= firstCut;
            if (usesCut && (SamePosition(piece, a, b) || SamePosition(piece, b, c) || SamePosition(piece, c, a))) {
                continue;
            }
            list[kept] = a, list[kept + 1] = b, list[kept + 2] = c;
            kept += 3;
        }
        list.resize(kept);
    }
}

// Whether the cap triangles close the outline: no directed edge twice, and the edges without
// their reverse among the cap's are exactly the outline's (so that the surface pairs with each
// once). Rounding on nearly collinear runs of cut points, as an earlier flat cap leaves them,
// can fold a triangulation over itself or leave an outline edge out; such a cap fails here.
bool ClosesOutline(const std::vector<int32_t>& triangles, const std::vector<EdgeConstraint>& outline,
                   size_t pointCount) {
    // The cap's directed edges by start point: first[v] .. first[v + 1] in `ends`.
    std::vector<int32_t> first(pointCount + 1, 0);
    for (int32_t v : triangles) {
        if (v < 0 || static_cast<size_t>(v) >= pointCount) return false;
        ++first[static_cast<size_t>(v) + 1];
    }
    for (size_t v = 1; v <= pointCount; ++v) first[v] += first[v - 1];
    std::vector<int32_t> ends(triangles.size());
    {
        std::vector<int32_t> fill(first.begin(), first.end() - 1);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            for (size_t k = 0; k < 3; ++k) {
                const size_t a = static_cast<size_t>(triangles[i + k]);
                ends[static_cast<size_t>(fill[a]++)] = triangles[i + (k + 1) % 3];
            }
        }
    }
    auto find = [&](int32_t a, int32_t b) {  // slot of edge a -> b in `ends`, or -1
        for (int32_t j = first[static_cast<size_t>(a)]; j < first[static_cast<size_t>(a) + 1]; ++j)
            if (ends[static_cast<size_t>(j)] == b) return j;
        return -1;
    };
    // No edge twice.
    for (size_t a = 0; a < pointCount; ++a) {
        for (int32_t j = first[a]; j < first[a + 1]; ++j)
            for (int32_t k = j + 1; k < first[a + 1]; ++k)
                if (ends[static_cast<size_t>(j)] == ends[static_cast<size_t>(k)]) return false;
    }
    // Every outline edge is a cap edge without its reverse...
    std::vector<uint8_t> onOutline(ends.size(), 0);
    size_t outlineEdges = 0;
    for (const EdgeConstraint& c : outline) {
        if (c.v1 == c.v2) continue;
        if (c.v1 < 0 || c.v2 < 0 || static_cast<size_t>(c.v1) >= pointCount || static_cast<size_t>(c.v2) >= pointCount)
            return false;
        const int32_t j = find(c.v1, c.v2);
        if (j < 0 || find(c.v2, c.v1) >= 0) return false;
        if (!onOutline[static_cast<size_t>(j)]) ++outlineEdges;
        onOutline[static_cast<size_t>(j)] = 1;
    }
    // ... and every other cap edge has its reverse.
    size_t unpaired = 0;
    for (size_t a = 0; a < pointCount; ++a) {
        for (int32_t j = first[a]; j < first[a + 1]; ++j)
            unpaired += find(ends[static_cast<size_t>(j)], static_cast<int32_t>(a)) < 0;
    }
    return unpaired == outlineEdges;
}

// The cap triangulated again with the points' list rotated by `shift`: another projection axis
// and insertion order, so other rounding. Triangles come back in the original numbering.
std::vector<int32_t> TriangulateRotated(const std::vector<MeshVertex>& points,
                                        const std::vector<EdgeConstraint>& outline, Vector3 normal, size_t shift) {
    const size_t n = points.size();
    std::vector<MeshVertex> rotated(n);
    for (size_t j = 0; j < n; ++j) rotated[j] = points[(j + shift) % n];
    auto back = [n, shift](int32_t j) { return static_cast<int32_t>((static_cast<size_t>(j) + shift) % n); };
    auto forth = [n, shift](int32_t i) {
        return i >= 0 && static_cast<size_t>(i) < n ? static_cast<int32_t>((static_cast<size_t>(i) + n - shift) % n)
                                                    : i;
    };
    std::vector<EdgeConstraint> edges;
    edges.reserve(outline.size());
    for (const EdgeConstraint& c : outline) edges.emplace_back(forth(c.v1), forth(c.v2));
    std::vector<int32_t> triangles = ConstrainedTriangulator(rotated, edges, normal).Triangulate();
    for (int32_t& v : triangles) v = back(v);
    return triangles;
}

}  // namespace

void MeshSlicer::Slice(const FragmentData& meshData, Vector3 sliceNormal, Vector3 sliceOrigin, Vector2 textureScale,
                       Vector2 textureOffset, std::unique_ptr<FragmentData>& topSlice,
                       std::unique_ptr<FragmentData>& bottomSlice) {
    const int32_t vertexCount = meshData.vertexCount();
    const std::vector<uint8_t> side = Classify(meshData, sliceNormal, sliceOrigin);

    // Every list of both pieces is reserved once: the vertices exactly, the triangles in
    // proportion to the vertices on each side, the cut points (and the triangles the splits add)
    // for a cut across the piece, which crosses about as many triangles as the square root of
    // their number. Only a cut much longer than that grows a list later.
    size_t above = 0;
    for (uint8_t s : side) above += s != kBelow;
    const size_t below = side.size() - above;
    const size_t triangles = static_cast<size_t>(meshData.triangleCount()) / 3;
    const size_t crossings = 8 * static_cast<size_t>(std::sqrt(static_cast<double>(triangles))) + 64;
    topSlice = std::make_unique<FragmentData>(0, 0);
    bottomSlice = std::make_unique<FragmentData>(0, 0);
    for (int piece = 0; piece < 2; ++piece) {
        FragmentData& f = piece == 0 ? *topSlice : *bottomSlice;
        const size_t share = piece == 0 ? above : below;
        f.IndexMap.assign(static_cast<size_t>(vertexCount), 0);
        f.Vertices.reserve(share + 2 * crossings);
        f.CutVertices.reserve(2 * crossings);
        for (size_t list = 0; list < 2; ++list) {
            const size_t indices = meshData.Triangles[list].size();
            const size_t proportional = side.empty() ? 0 : indices * share / side.size();
            f.Triangles[list].reserve(proportional + (list == 0 ? 6 * crossings : 0));
        }
    }
    topSlice->Constraints.reserve(crossings);

    size_t i = 0;
    for (const std::vector<MeshVertex>* list : {&meshData.Vertices, &meshData.CutVertices}) {
        for (const MeshVertex& v : *list) {
            FragmentData& f = side[i] != kBelow ? *topSlice : *bottomSlice;
            f.IndexMap[i++] = static_cast<int32_t>(f.Vertices.size());
            f.Vertices.push_back(v);
        }
    }

    const Split split{static_cast<int32_t>(topSlice->Vertices.size()),
                      static_cast<int32_t>(bottomSlice->Vertices.size()),
                      std::find(side.begin(), side.end(), kOnPlane) != side.end()};
    SplitTriangles(meshData, *topSlice, *bottomSlice, sliceNormal, sliceOrigin, side, SlicedMeshSubmesh::Default);
    SplitTriangles(meshData, *topSlice, *bottomSlice, sliceNormal, sliceOrigin, side, SlicedMeshSubmesh::CutFace);
    FillCutFaces(*topSlice, *bottomSlice, -sliceNormal, textureScale, textureOffset, split);
}

std::vector<uint8_t> MeshSlicer::Classify(const FragmentData& meshData, Vector3 sliceNormal, Vector3 sliceOrigin) {
    // A vertex closer to the plane than the weld distance lies on it: the cut runs through the
    // vertex itself rather than leaving a sliver of cut points around it. On the plane counts as
    // above, as exactly on it does.
    const float tolerance = MathUtils::kCoincidentSqrDistance * sliceNormal.SqrMagnitude();
    const int32_t vertexCount = meshData.vertexCount();
    std::vector<uint8_t> side(static_cast<size_t>(vertexCount));
    bool strictlyAbove = false, below = false;
    size_t i = 0;
    for (const std::vector<MeshVertex>* list : {&meshData.Vertices, &meshData.CutVertices}) {
        for (const MeshVertex& v : *list) {
            const float d = Vector3Extensions::PlaneValue(v.position, sliceNormal, sliceOrigin);
            const uint8_t s = d * d < tolerance ? kOnPlane : (d >= 0.0f ? kAbove : kBelow);
            side[i++] = s;
            strictlyAbove |= s == kAbove;
            below |= s == kBelow;
        }
    }
    // A plane that only touches the piece from above (through a face, an edge or a vertex) cuts
    // nothing off: the vertices on it stay with the rest, and the upper side is no piece.
    if (below && !strictlyAbove) {
        for (uint8_t& s : side)
            if (s == kOnPlane) s = kBelow;
    }
    return side;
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
        const bool aboveA = side[static_cast<size_t>(a)] != kBelow;
        const bool aboveB = side[static_cast<size_t>(b)] != kBelow;
        const bool aboveC = side[static_cast<size_t>(c)] != kBelow;
        // Rotations of (a, b, c) keep the winding; the vertex alone on its side goes last.
        if (aboveA && aboveB && aboveC) {
            AddMapped(topSlice, a, b, c, subMesh);
        } else if (!aboveA && !aboveB && !aboveC) {
            AddMapped(bottomSlice, a, b, c, subMesh);
        } else if (aboveA && aboveB) {
            SplitTriangle(a, b, c, sliceNormal, sliceOrigin, meshData, side, topSlice, bottomSlice, subMesh, true);
        } else if (aboveA && aboveC) {
            SplitTriangle(c, a, b, sliceNormal, sliceOrigin, meshData, side, topSlice, bottomSlice, subMesh, true);
        } else if (aboveB && aboveC) {
            SplitTriangle(b, c, a, sliceNormal, sliceOrigin, meshData, side, topSlice, bottomSlice, subMesh, true);
        } else if (aboveA) {
            SplitTriangle(b, c, a, sliceNormal, sliceOrigin, meshData, side, topSlice, bottomSlice, subMesh, false);
        } else if (aboveB) {
            SplitTriangle(c, a, b, sliceNormal, sliceOrigin, meshData, side, topSlice, bottomSlice, subMesh, false);
        } else {
            SplitTriangle(a, b, c, sliceNormal, sliceOrigin, meshData, side, topSlice, bottomSlice, subMesh, false);
        }
    }
    if (outOfRange > 0) {
        engine::Log::Warning(engine::Format(
            "MeshSlicer: {0} triangle(s) of list {1} name vertices outside the {2} of the piece; they are dropped",
            outOfRange, static_cast<int32_t>(subMesh), static_cast<int64_t>(vertexCount)));
    }
}

void MeshSlicer::SplitTriangle(int32_t v1_idx, int32_t v2_idx, int32_t v3_idx, Vector3 sliceNormal, Vector3 sliceOrigin,
                               const FragmentData& meshData, const std::vector<uint8_t>& side, FragmentData& topSlice,
                               FragmentData& bottomSlice, SlicedMeshSubmesh subMesh, bool v3BelowCutPlane) {
    const MeshVertex& v1 = VertexAt(meshData, v1_idx);
    const MeshVertex& v2 = VertexAt(meshData, v2_idx);
    const MeshVertex& v3 = VertexAt(meshData, v3_idx);
    auto onPlane = [&side](int32_t v) { return side[static_cast<size_t>(v)] == kOnPlane; };

    // Each crossing point is computed from the upper end of its edge, so the triangles on both
    // sides of the edge (and the pieces' copies of it) get the same point bit for bit.
    MeshVertex p13, p23;
    const bool crossed = v3BelowCutPlane ? Crossing(v1, onPlane(v1_idx), v3, sliceNormal, sliceOrigin, p13) &&
                                               Crossing(v2, onPlane(v2_idx), v3, sliceNormal, sliceOrigin, p23)
                                         : Crossing(v3, onPlane(v3_idx), v1, sliceNormal, sliceOrigin, p13) &&
                                               Crossing(v3, onPlane(v3_idx), v2, sliceNormal, sliceOrigin, p23);
    if (!crossed) return;

    for (FragmentData* piece : {&topSlice, &bottomSlice}) {
        piece->Vertices.push_back(p13);
        piece->Vertices.push_back(p23);
        piece->CutVertices.push_back(p13);
        piece->CutVertices.push_back(p23);
    }

    const int32_t tP23 = static_cast<int32_t>(topSlice.Vertices.size()) - 1;
    const int32_t tP13 = tP23 - 1;
    const int32_t bP23 = static_cast<int32_t>(bottomSlice.Vertices.size()) - 1;
    const int32_t bP13 = bP23 - 1;
    const int32_t tC = static_cast<int32_t>(topSlice.CutVertices.size());
    auto topMap = [&topSlice](int32_t v) { return topSlice.IndexMap[static_cast<size_t>(v)]; };
    auto bottomMap = [&bottomSlice](int32_t v) { return bottomSlice.IndexMap[static_cast<size_t>(v)]; };

    // The outline edge runs the way the upper cap runs along the cut: against the upper
    // piece's surface triangle on the same segment.
    std::vector<int32_t>& top = topSlice.Triangles[static_cast<size_t>(subMesh)];
    std::vector<int32_t>& bottom = bottomSlice.Triangles[static_cast<size_t>(subMesh)];
    auto add = [](std::vector<int32_t>& list, int32_t a, int32_t b, int32_t c) {
        list.push_back(a);
        list.push_back(b);
        list.push_back(c);
    };
    if (v3BelowCutPlane) {
        add(top, tP23, tP13, topMap(v2_idx));
        add(top, tP13, topMap(v1_idx), topMap(v2_idx));
        add(bottom, bottomMap(v3_idx), bP13, bP23);
        topSlice.Constraints.emplace_back(tC - 2, tC - 1);
    } else {
        add(top, tP13, tP23, topMap(v3_idx));
        add(bottom, bottomMap(v1_idx), bottomMap(v2_idx), bP13);
        add(bottom, bottomMap(v2_idx), bP23, bP13);
        topSlice.Constraints.emplace_back(tC - 1, tC - 2);
    }
}

void MeshSlicer::FillCutFaces(FragmentData& topSlice, FragmentData& bottomSlice, Vector3 sliceNormal,
                              Vector2 textureScale, Vector2 textureOffset, const Split& split) {
    std::vector<int32_t> remap;
    topSlice.WeldCutFaceVertices(remap);

    // The surface's copies of the cut points take the positions of the cap vertices they
    // welded into, so that cap and surface meet bit for bit; a split through a vertex on the
    // plane or across points that welded into one leaves triangles without area, which go.
    bool collapsed = false;
    for (size_t i = 0; i < remap.size(); ++i) {
        const Vector3 welded = topSlice.CutVertices[static_cast<size_t>(remap[i])].position;
        MeshVertex& top = topSlice.Vertices[static_cast<size_t>(split.topFirstCut) + i];
        MeshVertex& bottom = bottomSlice.Vertices[static_cast<size_t>(split.bottomFirstCut) + i];
        collapsed |= !(top.position == welded);
        top.position = welded;
        bottom.position = welded;
    }
    if (collapsed || split.throughVertices) {
        DropCollapsedTriangles(topSlice, split.topFirstCut);
        DropCollapsedTriangles(bottomSlice, split.bottomFirstCut);
    }

    const size_t count = topSlice.CutVertices.size();
    if (count < 3) return;

    ConstrainedTriangulator triangulator(topSlice.CutVertices, topSlice.Constraints, sliceNormal);
    std::vector<int32_t> triangles = triangulator.Triangulate();
    // A cap that does not close the outline (see ClosesOutline) is triangulated again from
    // other starting points; the texture coordinates stay those of the first projection.
    for (size_t attempt = 1; attempt < kCapAttempts && !ClosesOutline(triangles, topSlice.Constraints, count);
         ++attempt) {
        std::vector<int32_t> retry =
            TriangulateRotated(topSlice.CutVertices, topSlice.Constraints, sliceNormal, attempt * count / kCapAttempts);
        if (ClosesOutline(retry, topSlice.Constraints, count)) triangles = std::move(retry);
    }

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
