#include "destruction/geometry/Triangulator.h"

#include <algorithm>
#include <mutex>

#include "destruction/geometry/BinSort.h"
#include "destruction/geometry/WalkShortcut.h"
#include "engine/base/ProcessState.h"
#include "engine/math/Mathf.h"

using engine::Vector2;
using engine::Vector3;

namespace {

using Row = Triangulator::Row;

// The bodies of SwapTest and UpdateAdjacency, inlined into the insertion loop.
[[gnu::always_inline]] inline bool InsideCircumcircle(Vector2 v1, Vector2 v2, Vector2 v3, Vector2 v4) {
    const float x13 = v1.x - v3.x, y13 = v1.y - v3.y;
    const float x23 = v2.x - v3.x, y23 = v2.y - v3.y;
    const float x1p = v1.x - v4.x, y1p = v1.y - v4.y;
    const float x2p = v2.x - v4.x, y2p = v2.y - v4.y;
    const float cosa = x13 * x23 + y13 * y23;
    const float cosb = x2p * x1p + y2p * y1p;
    const float sina = x13 * y23 - x23 * y13;
    const float sinb = x2p * y1p - x1p * y2p;
    // Both cosines non-negative: no swap; both negative: swap; otherwise the sign of the sine of
    // the angle sum decides. The three are evaluated and combined without branches (on nearly
    // cocircular points the answer is close to a coin toss, which no branch predictor learns);
    // every value is the one of the test read from left to right.
    const bool neitherObtuse = (cosa >= 0.0f) & (cosb >= 0.0f);
    const bool bothObtuse = (cosa < 0.0f) & (cosb < 0.0f);
    const bool angleSumAbovePi = sina * cosb + sinb * cosa < 0.0f;
    return bothObtuse | (!neitherObtuse & angleSumAbovePi);
}

// Replaces the first neighbour column of `row` (E12, E23, E31 in this order) holding tOld by
// tNew; false when none holds it.
[[gnu::always_inline]] inline bool ReplaceNeighbour(Row& row, int32_t tOld, int32_t tNew) {
    const size_t column = row[Triangulator::E12] == tOld ? Triangulator::E12
                          : row[Triangulator::E23] == tOld ? Triangulator::E23
                                                           : Triangulator::E31;
    if (row[column] != tOld) return false;
    row[column] = tNew;
    return true;
}

// Guards Triangulator::state; not state itself.
std::mutex keptBuffersLock;

// Keeps `used` as the spare when it holds more than the spare does (and not too much).
template <class T>
void Keep(std::vector<T>& spare, std::vector<T>& used) {
    if (used.capacity() > spare.capacity() && used.capacity() * sizeof(T) <= Triangulator::kKeptBytes) spare.swap(used);
}

}  // namespace

Triangulator::State Triangulator::state;
const engine::ClassStateReset kReset{"Triangulator", Triangulator::state};

Triangulator::~Triangulator() {
    const std::lock_guard<std::mutex> lock(keptBuffersLock);
    Keep(state.rows, triangulation);
    Keep(state.points, points);
    Keep(state.skip, skipTriangle);
    Keep(state.coords, insertionCoords_);
}

Triangulator::Triangulator(const std::vector<MeshVertex>* inputPoints, Vector3 normal_) : normal(normal_) {
    normalizationScaleFactor = 1.0f;
    if (inputPoints == nullptr || inputPoints->size() < 3) return;

    N = static_cast<int32_t>(inputPoints->size());
    triangleCount = 2 * N + 1;
    {
        const std::lock_guard<std::mutex> lock(keptBuffersLock);
        triangulation.swap(state.rows);
        points.swap(state.points);
        skipTriangle.swap(state.skip);
        insertionCoords_.swap(state.coords);
    }
    triangulation.assign(static_cast<size_t>(triangleCount), Row{});
    skipTriangle.assign(static_cast<size_t>(triangleCount), 0);
    points.clear();
    points.resize(static_cast<size_t>(N) + 3);
    insertionCoords_.clear();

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
    // While points are inserted the rows name them by their place in the insertion order, so
    // that the coordinates a walk or a swap test reads lie close together in memory: the
    // neighbourhood of the point being inserted was mostly inserted shortly before it. Nothing
    // in the insertion compares point numbers other than for equality, so the table is the same
    // once the numbers are mapped back to input indices at the end.
    insertionCoords_.resize(static_cast<size_t>(N) + 3);
    for (int32_t rank = 0; rank < N; ++rank) insertionCoords_[static_cast<size_t>(rank)] = sorted[static_cast<size_t>(rank)].coords;
    for (int32_t super = N; super < N + 3; ++super) insertionCoords_[static_cast<size_t>(super)] = Coords(super);

    // Where the walk would end is found through the shortcut when it can prove it, and by the
    // walk itself otherwise (see WalkShortcut.h); the rows come out the same either way.
    WalkShortcut shortcut(triangulation, insertionCoords_, N);
    shortcut_ = &shortcut;
    const Vector2* xy = insertionCoords_.data();
    int32_t last = 0;
    for (int32_t rank = 0; rank < N; ++rank) {
        const Vector2 pc = xy[rank];
        int32_t target = shortcut.Find(pc, last);
        if (target == OUT_OF_BOUNDS) {
            // Walk towards p from the newest row; the step limit ends walks that cycle on
            // degenerate input.
            int32_t t = last;
            for (int32_t step = 0; step <= last && t != OUT_OF_BOUNDS; ++step) {
                const Row& row = RowAt(t);
                const Vector2 a = xy[row[V1]];
                const Vector2 b = xy[row[V2]];
                const Vector2 c = xy[row[V3]];
                if ((b.x - a.x) * (pc.y - a.y) - (b.y - a.y) * (pc.x - a.x) > 0.0f) {
                    t = row[E12];
                } else if ((c.x - b.x) * (pc.y - b.y) - (c.y - b.y) * (pc.x - b.x) > 0.0f) {
                    t = row[E23];
                } else if ((a.x - c.x) * (pc.y - c.y) - (a.y - c.y) * (pc.x - c.x) > 0.0f) {
                    t = row[E31];
                } else {
                    target = t;
                    break;
                }
            }
            // The walk circles between two rows when p lies on (or within rounding of) their
            // shared edge: each row's test puts p on the far side. Leaving p out would leave a
            // hole in the face, so p goes into the row that comes closest to holding it.
            if (target == OUT_OF_BOUNDS) target = ClosestRow(pc, last);
        }
        adjacencyIntact_ = true;
        shortcut.Rewriting(target);
        const int32_t swaps = InsertPointIntoTriangle(rank, target, last);
        last += 2;
        shortcut.Inserted(rank, last, swaps, adjacencyIntact_);
    }
    shortcut_ = nullptr;

    for (Row& row : triangulation) {
        for (int32_t column : {V1, V2, V3}) {
            int32_t& v = row[static_cast<size_t>(column)];
            if (v < N) v = sorted[static_cast<size_t>(v)].index;
        }
    }
    insertionCoords_.clear();  // its capacity is handed on with the table's
    swapStack_ = {};
    return true;
}

int32_t Triangulator::ClosestRow(Vector2 p, int32_t last) const {
    const Vector2* xy = insertionCoords_.data();
    int32_t best = SUPERTRIANGLE;
    float bestOutside = engine::Mathf::Infinity;
    for (int32_t t = 0; t <= last; ++t) {
        const Row& row = RowAt(t);
        const Vector2 a = xy[row[V1]], b = xy[row[V2]], c = xy[row[V3]];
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

int32_t Triangulator::InsertPointIntoTriangle(int32_t p, int32_t t, int32_t last) {
    const Row& old = RowAt(t);  // read whole before it is written
    const int32_t x1 = old[V1], x2 = old[V2], x3 = old[V3];
    const int32_t k12 = old[E12], k23 = old[E23], k31 = old[E31];
    const int32_t a = last + 1;
    const int32_t b = last + 2;
    RowAt(a) = Row{p, x2, x3, b, k23, t};
    RowAt(b) = Row{p, x1, x2, t, k12, a};
    if (k12 != OUT_OF_BOUNDS) adjacencyIntact_ &= ReplaceNeighbour(RowAt(k12), t, b);
    if (k23 != OUT_OF_BOUNDS) adjacencyIntact_ &= ReplaceNeighbour(RowAt(k23), t, a);
    RowAt(t) = Row{p, x3, x1, a, k31, b};
    return RestoreDelauneyTriangulation(p, t, a, b);
}

// Used by RestoreDelauneyTriangulation only, and inlined into its loop.
[[gnu::always_inline]] inline bool Triangulator::SwapQuadDiagonalIfNeeded(int32_t p, int32_t t1, int32_t t2, int32_t& t3, int32_t& t4) {
    // Row t2 is read in place (everything needed of it is read before any row is written).
    // The edge of t2 that faces t1 is computed rather than branched to (a branch predictor
    // guesses it at random): 0 when E12 holds t1, else 1 when E23 does, else 2.
    const Row& r2 = RowAt(t2);
    const int k = int(r2[E12] != t1) * (1 + int(r2[E23] != t1));
    const int k1 = k == 2 ? 0 : k + 1;
    const int k2 = k == 0 ? 2 : k - 1;
    const int32_t s = r2[static_cast<size_t>(k)], e = r2[static_cast<size_t>(k1)], o = r2[static_cast<size_t>(k2)];
    t3 = r2[static_cast<size_t>(E12 + k1)];
    t4 = r2[static_cast<size_t>(E12 + k2)];
    const Vector2* xy = insertionCoords_.data();
    if (!InsideCircumcircle(xy[e], xy[s], xy[o], xy[p])) return false;
    const bool facing = r2[static_cast<size_t>(E12 + k)] == t1;

    // What the swap takes for granted, for the shortcut's proof: the two rows list each other.
    adjacencyIntact_ &= t1 != t2 && RowAt(t1)[E23] == t2 && facing;
    shortcut_->Rewriting(t2);
    if (t3 != OUT_OF_BOUNDS) adjacencyIntact_ &= ReplaceNeighbour(RowAt(t3), t2, t1);
    const int32_t across = RowAt(t1)[E31];
    if (across != OUT_OF_BOUNDS) adjacencyIntact_ &= ReplaceNeighbour(RowAt(across), t1, t2);
    const int32_t r = RowAt(t1)[E31];
    const int32_t k12 = RowAt(t1)[E12];
    RowAt(t1) = Row{p, e, o, k12, t3, t2};
    RowAt(t2) = Row{p, o, s, t1, t4, r};
    return true;
}

int32_t Triangulator::RestoreDelauneyTriangulation(int32_t p, int32_t t1, int32_t t2, int32_t t3) {
    // The stack of (row, row across its edge opposite p) pairs, in a buffer that only grows.
    size_t size = 0;
    auto push = [this, &size](int32_t t, int32_t u) {
        if (size == swapStack_.size()) swapStack_.resize(2 * size + 16);
        swapStack_[size++] = {t, u};
    };
    push(t1, RowAt(t1)[E23]);
    push(t2, RowAt(t2)[E23]);
    // The pair on top is kept in (t, u) rather than in the buffer: after a swap the pair pushed
    // last is the next one taken.
    int32_t t = t3, u = RowAt(t3)[E23];
    int32_t swaps = 0;
    for (;;) {
        int32_t a = 0, b = 0;
        if (u != OUT_OF_BOUNDS && SwapQuadDiagonalIfNeeded(p, t, u, a, b)) {
            push(t, a);
            t = u;
            u = b;
            ++swaps;
        } else {
            if (size == 0) break;
            --size;
            t = swapStack_[size].first;
            u = swapStack_[size].second;
        }
    }
    return swaps;
}

bool Triangulator::SwapTest(Vector2 v1, Vector2 v2, Vector2 v3, Vector2 v4) {
    return InsideCircumcircle(v1, v2, v3, v4);
}

void Triangulator::DiscardTrianglesWithSuperTriangleVertices() {
    // Rows name points 0 .. N + 2 only, so a corner from N on is a super-triangle point.
    for (int32_t t = 0; t < triangleCount; ++t) {
        const Row& row = RowAt(t);
        skipTriangle[static_cast<size_t>(t)] |= uint8_t((row[V1] >= N) | (row[V2] >= N) | (row[V3] >= N));
    }
}

void Triangulator::UpdateAdjacency(int32_t t, int32_t tOld, int32_t tNew) {
    if (t != OUT_OF_BOUNDS) ReplaceNeighbour(RowAt(t), tOld, tNew);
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
