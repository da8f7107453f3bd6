#include "destruction/geometry/Triangulator.h"

#include <algorithm>

#include "destruction/geometry/BinSort.h"
#include "engine/math/Mathf.h"

using engine::Vector2;
using engine::Vector3;

Triangulator::Triangulator(const std::vector<MeshVertex>* inputPoints, Vector3 normal_) : normal(normal_) {
    normalizationScaleFactor = 1.0f;
    if (inputPoints == nullptr || inputPoints->size() < 3) return;

    N = static_cast<int32_t>(inputPoints->size());
    triangleCount = 2 * N + 1;
    triangulation.assign(static_cast<size_t>(triangleCount), Row{});
    skipTriangle.assign(static_cast<size_t>(triangleCount), 0);
    points.resize(static_cast<size_t>(N) + 3);

    // Projection axes: e0 in the plane along the first two points, e1 = e0 x n. With these,
    // e0 x e1 = -n, so a row that is clockwise in (e0, e1) faces along +n in 3D.
    const std::vector<MeshVertex>& input = *inputPoints;
    const Vector3 e0 = (input[0].position - input[1].position).Normalized();
    const Vector3 planeNormal = normal.Normalized();
    const Vector3 e1 = Vector3::Cross(e0, planeNormal).Normalized();
    for (int32_t i = 0; i < N; ++i) {
        const Vector3 p = input[static_cast<size_t>(i)].position;
        points[static_cast<size_t>(i)] = TriangulationPoint(i, Vector2(Vector3::Dot(e0, p), Vector3::Dot(e1, p)));
    }
}

std::vector<int32_t> Triangulator::Triangulate() {
    if (N <= 2) return {};
    AddSuperTriangle();
    NormalizeCoordinates();
    ComputeTriangulation();
    DiscardTrianglesWithSuperTriangleVertices();
    return CollectTriangles();
}

std::vector<int32_t> Triangulator::CollectTriangles() const {
    std::vector<int32_t> result;
    result.reserve(static_cast<size_t>(triangleCount) * 3);
    for (int32_t t = 0; t < triangleCount; ++t) {
        if (skipTriangle[static_cast<size_t>(t)]) continue;
        const Row& row = RowAt(t);
        result.push_back(row[V1]);
        result.push_back(row[V2]);
        result.push_back(row[V3]);
    }
    return result;
}

void Triangulator::AddSuperTriangle() {
    // Coordinates of the normalised frame, where every input point lies in [0, 1] x [0, 1].
    points[static_cast<size_t>(N)] = TriangulationPoint(N, Vector2(-100.0f, -100.0f));
    points[static_cast<size_t>(N) + 1] = TriangulationPoint(N + 1, Vector2(0.0f, 100.0f));
    points[static_cast<size_t>(N) + 2] = TriangulationPoint(N + 2, Vector2(100.0f, -100.0f));
    RowAt(SUPERTRIANGLE) = Row{N, N + 1, N + 2, OUT_OF_BOUNDS, OUT_OF_BOUNDS, OUT_OF_BOUNDS};
}

void Triangulator::NormalizeCoordinates() {
    float minX = engine::Mathf::MaxValue, minY = engine::Mathf::MaxValue;
    float maxX = -engine::Mathf::MaxValue, maxY = -engine::Mathf::MaxValue;
    for (int32_t i = 0; i < N; ++i) {
        const Vector2 c = Coords(i);
        if (c.x < minX) minX = c.x;
        if (c.y < minY) minY = c.y;
        if (c.x > maxX) maxX = c.x;
        if (c.y > maxY) maxY = c.y;
    }
    const float width = maxX - minX;
    const float height = maxY - minY;
    normalizationScaleFactor = width > height ? width : height;
    const float f = normalizationScaleFactor;
    for (int32_t i = 0; i < N; ++i) {
        Vector2& c = points[static_cast<size_t>(i)].coords;
        c = Vector2((c.x - minX) / f, (c.y - minY) / f);
    }
}

std::vector<TriangulationPoint> Triangulator::SortPointsIntoBins() {
    // g cells per side: N^0.25 in single precision, rounded half to even.
    const int32_t g = engine::Mathf::RoundToInt(engine::Mathf::Pow(static_cast<float>(N), 0.25f));
    const float k = static_cast<float>(g) * 0.99f;
    for (int32_t i = 0; i < N; ++i) {
        TriangulationPoint& p = points[static_cast<size_t>(i)];
        const int32_t row = engine::Mathf::TruncToInt(k * p.coords.y);
        const int32_t col = engine::Mathf::TruncToInt(k * p.coords.x);
        p.bin = BinSort::GetBinNumber(row, col, g);
    }
    return BinSort::Sort(points, N, g * g);
}

bool Triangulator::ComputeTriangulation() {
    const std::vector<TriangulationPoint> sorted = SortPointsIntoBins();
    int32_t t = 0;
    int32_t last = 0;
    for (int32_t i = 0; i < N; ++i) {
        const TriangulationPoint& p = sorted[static_cast<size_t>(i)];
        const Vector2 pc = p.coords;
        // Walk towards p; the step limit ends walks that cycle on degenerate input.
        bool inserted = false;
        for (int32_t step = 0; step <= last && t != OUT_OF_BOUNDS; ++step) {
            const Row& row = RowAt(t);
            const Vector2 a = Coords(row[V1]);
            const Vector2 b = Coords(row[V2]);
            const Vector2 c = Coords(row[V3]);
            if ((b.x - a.x) * (pc.y - a.y) - (b.y - a.y) * (pc.x - a.x) > 0.0f) {
                t = row[E12];
            } else if ((c.x - b.x) * (pc.y - b.y) - (c.y - b.y) * (pc.x - b.x) > 0.0f) {
                t = row[E23];
            } else if ((a.x - c.x) * (pc.y - c.y) - (a.y - c.y) * (pc.x - c.x) > 0.0f) {
                t = row[E31];
            } else {
                InsertPointIntoTriangle(p, t, last);
                last += 2;
                t = last;
                inserted = true;
                break;
            }
        }
        if (!inserted) {
            // The walk circles between two rows when p lies on (or within rounding of) their
            // shared edge: each row's test puts p on the far side. Leaving p out would leave a
            // hole in the face, so p goes into the row that comes closest to holding it.
            InsertPointIntoTriangle(p, ClosestRow(pc, last), last);
            last += 2;
            t = last;
        }
    }
    return true;
}

int32_t Triangulator::ClosestRow(Vector2 p, int32_t last) const {
    int32_t best = SUPERTRIANGLE;
    float bestOutside = engine::Mathf::Infinity;
    for (int32_t t = 0; t <= last; ++t) {
        const Row& row = RowAt(t);
        const Vector2 a = Coords(row[V1]), b = Coords(row[V2]), c = Coords(row[V3]);
        const float e12 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const float e23 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        const float e31 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        const float outside = std::max(e12, std::max(e23, e31));  // <= 0: inside or on the border
        if (outside <= 0.0f) return t;
        if (outside < bestOutside) {
            bestOutside = outside;
            best = t;
        }
    }
    return best;
}

void Triangulator::InsertPointIntoTriangle(const TriangulationPoint& p, int32_t t, int32_t last) {
    const Row old = RowAt(t);
    const int32_t x1 = old[V1], x2 = old[V2], x3 = old[V3];
    const int32_t k12 = old[E12], k23 = old[E23], k31 = old[E31];
    const int32_t a = last + 1;
    const int32_t b = last + 2;
    RowAt(a) = Row{p.index, x2, x3, b, k23, t};
    RowAt(b) = Row{p.index, x1, x2, t, k12, a};
    UpdateAdjacency(k12, t, b);
    UpdateAdjacency(k23, t, a);
    RowAt(t) = Row{p.index, x3, x1, a, k31, b};
    RestoreDelauneyTriangulation(p, t, a, b);
}

void Triangulator::RestoreDelauneyTriangulation(const TriangulationPoint& p, int32_t t1, int32_t t2, int32_t t3) {
    swapStack_.clear();
    swapStack_.emplace_back(t1, RowAt(t1)[E23]);
    swapStack_.emplace_back(t2, RowAt(t2)[E23]);
    swapStack_.emplace_back(t3, RowAt(t3)[E23]);
    while (!swapStack_.empty()) {
        const auto [t, u] = swapStack_.back();
        swapStack_.pop_back();
        int32_t a = 0, b = 0;
        if (u != OUT_OF_BOUNDS && SwapQuadDiagonalIfNeeded(p.index, t, u, a, b)) {
            swapStack_.emplace_back(t, a);
            swapStack_.emplace_back(u, b);
        }
    }
}

bool Triangulator::SwapQuadDiagonalIfNeeded(int32_t p, int32_t t1, int32_t t2, int32_t& t3, int32_t& t4) {
    const Row r2 = RowAt(t2);
    int32_t s, e, o;
    if (r2[E12] == t1) {
        s = r2[V1], e = r2[V2], o = r2[V3], t3 = r2[E23], t4 = r2[E31];
    } else if (r2[E23] == t1) {
        s = r2[V2], e = r2[V3], o = r2[V1], t3 = r2[E31], t4 = r2[E12];
    } else {
        s = r2[V3], e = r2[V1], o = r2[V2], t3 = r2[E12], t4 = r2[E23];
    }
    if (!SwapTest(Coords(e), Coords(s), Coords(o), Coords(p))) return false;

    UpdateAdjacency(t3, t2, t1);
    UpdateAdjacency(RowAt(t1)[E31], t1, t2);
    const int32_t r = RowAt(t1)[E31];
    const int32_t k12 = RowAt(t1)[E12];
    RowAt(t1) = Row{p, e, o, k12, t3, t2};
    RowAt(t2) = Row{p, o, s, t1, t4, r};
    return true;
}

bool Triangulator::SwapTest(Vector2 v1, Vector2 v2, Vector2 v3, Vector2 v4) {
    const float x13 = v1.x - v3.x, y13 = v1.y - v3.y;
    const float x23 = v2.x - v3.x, y23 = v2.y - v3.y;
    const float x1p = v1.x - v4.x, y1p = v1.y - v4.y;
    const float x2p = v2.x - v4.x, y2p = v2.y - v4.y;
    const float cosa = x13 * x23 + y13 * y23;
    const float cosb = x2p * x1p + y2p * y1p;
    if (cosa >= 0.0f && cosb >= 0.0f) return false;
    if (cosa < 0.0f && cosb < 0.0f) return true;
    const float sina = x13 * y23 - x23 * y13;
    const float sinb = x2p * y1p - x1p * y2p;
    return sina * cosb + sinb * cosa < 0.0f;
}

void Triangulator::DiscardTrianglesWithSuperTriangleVertices() {
    for (int32_t t = 0; t < triangleCount; ++t) {
        if (TriangleContainsVertex(t, N) || TriangleContainsVertex(t, N + 1) || TriangleContainsVertex(t, N + 2)) {
            skipTriangle[static_cast<size_t>(t)] = 1;
        }
    }
}

bool Triangulator::TriangleContainsVertex(int32_t t, int32_t v) const {
    const Row& row = RowAt(t);
    return row[V1] == v || row[V2] == v || row[V3] == v;
}

void Triangulator::UpdateAdjacency(int32_t t, int32_t tOld, int32_t tNew) {
    int32_t edge = 0;
    if (t != OUT_OF_BOUNDS && FindSharedEdge(t, tOld, edge)) RowAt(t)[static_cast<size_t>(edge)] = tNew;
}

bool Triangulator::FindSharedEdge(int32_t tOrigin, int32_t tAdjacent, int32_t& edgeIndex) const {
    edgeIndex = 0;
    if (tOrigin == OUT_OF_BOUNDS) return false;
    const Row& row = RowAt(tOrigin);
    for (int32_t e : {E12, E23, E31}) {
        if (row[static_cast<size_t>(e)] == tAdjacent) {
            edgeIndex = e;
            return true;
        }
    }
    return false;
}
