#include "decal/UvRasterizer.h"

#include <algorithm>
#include <cmath>

namespace decal {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kNoLimit = 3.4e38f;

/// One edge's function, evaluated from its lexicographically lower end so that the two
/// triangles sharing the edge get exactly opposite values at any point.
struct Edge {
    Vector2 lo;
    Vector2 d;             ///< hi - lo
    float sign = 1.0f;     ///< makes the value positive inside the triangle
    bool topLeft = false;  ///< owns the centres lying exactly on it
    bool open = false;
    float reach = 0.0f;  ///< how much the value changes across half a texel square
    float trust = 0.0f;  ///< stepped values closer to 0 than this are evaluated exactly

    float Value(float x, float y) const { return sign * (d.x * (y - lo.y) - d.y * (x - lo.x)); }
};

bool LexLess(Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

struct ClipVertex {
    Vector2 p;
    Vector3 c;
};

/// Clips a polygon to the side of one decal coordinate's bound (axis `k` >= or <= `bound`).
int ClipAgainst(const ClipVertex* in, int n, ClipVertex* out, int k, float bound, bool keepAbove) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        const float da = keepAbove ? a.c[k] - bound : bound - a.c[k];
        const float db = keepAbove ? b.c[k] - bound : bound - b.c[k];
        if (da >= 0.0f) out[m++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            const float t = da / (da - db);
            out[m++] = {a.p + (b.p - a.p) * t, a.c + (b.c - a.c) * t};
        }
    }
    return m;
}

/// Narrows [lo, hi] to the x where min <= a + b * x <= max, with a margin of a texel for the
/// rounding of the exact test that follows.
void Narrow(float a, float b, float min, float max, float& lo, float& hi) {
    constexpr float kMargin = 1.0f;
    if (b == 0.0f) {
        if (a < min || a > max) lo = 1.0f, hi = 0.0f;
        return;
    }
    float x0 = (min - a) / b, x1 = max >= kNoLimit ? (b > 0.0f ? kNoLimit : -kNoLimit) : (max - a) / b;
    if (x0 > x1) std::swap(x0, x1);
    lo = std::max(lo, x0 - kMargin);
    hi = std::min(hi, x1 + kMargin);
}

bool InsideDecal(const Vector3& c) {
    return c.x >= 0.0f && c.x <= 1.0f && c.y >= 0.0f && c.y <= 1.0f && c.z >= 0.0f && c.z <= 1.0f;
}

/// One triangle set up for rasterising: its edges, how decal coordinates follow the edge
/// values, and the texel rows and columns it may reach.
class TriangleRaster {
public:
    TriangleRaster(const TexelTriangle& t, int width, int height, bool border);
    bool Empty() const { return empty_; }
    /// Paints the texels of row `j`.
    void Row(int j, TexelBlender& blender) const;
    int FirstRow() const { return y0_; }
    int LastRow() const { return y1_; }

private:
    /// Paints texels i0..i1 of row j whose edge values step from eA + eB x.
    void Run(int j, int i0, int i1, const float* eA, const float* eB, Vector3 cA, Vector3 cB,
             TexelBlender& blender) const;

    Edge edges_[3];
    Vector3 c_[3];  ///< decal coordinates per unit of edge value (the corner opposite each edge)
    int x0_ = 0, x1_ = -1, y0_ = 0, y1_ = -1;
    int width_, height_;
    bool border_;
    bool wraps_ = false;
    bool empty_ = true;
};

TriangleRaster::TriangleRaster(const TexelTriangle& t, int width, int height, bool border)
    : width_(width), height_(height), border_(border) {
    const Vector2* p = t.corner;
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (!(std::fabs(area) > 1e-12f) || !std::isfinite(area)) return;  // no extent in UV
    const float orientation = area > 0.0f ? 1.0f : -1.0f;
    for (int k = 0; k < 3; ++k) {
        const Vector2 a = p[k], b = p[(k + 1) % 3];
        Edge& e = edges_[k];
        const bool aLow = LexLess(a, b);
        e.lo = aLow ? a : b;
        e.d = (aLow ? b : a) - e.lo;
        e.sign = orientation * (aLow ? 1.0f : -1.0f);
        // The edge as walked counter-clockwise (inside on its left).
        const Vector2 ccw = (b - a) * orientation;
        e.topLeft = ccw.y < 0.0f || (ccw.y == 0.0f && ccw.x < 0.0f);
        e.open = (t.openEdges >> k) & 1u;
        // Half a texel square, and a hair more so that UVs not exact in binary still reach it.
        e.reach = 0.505f * (std::fabs(e.d.x) + std::fabs(e.d.y));
        e.trust = 1e-3f * (std::fabs(e.d.x) + std::fabs(e.d.y)) + 1e-6f;
    }
    const float invArea = 1.0f / std::fabs(area);
    c_[0] = t.decal[2] * invArea, c_[1] = t.decal[0] * invArea, c_[2] = t.decal[1] * invArea;

    // Bound the texels to the part of the triangle inside the decal box.
    ClipVertex a[12], b[12];
    int n = 3;
    for (int k = 0; k < 3; ++k) a[k] = {p[k], t.decal[k]};
    for (int k = 0; k < 3 && n > 0; ++k) {
        n = ClipAgainst(a, n, b, k, 0.0f, true);
        n = ClipAgainst(b, n, a, k, 1.0f, false);
    }
    if (n == 0) return;
    float minX = a[0].p.x, maxX = minX, minY = a[0].p.y, maxY = minY;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, a[i].p.x), maxX = std::max(maxX, a[i].p.x);
        minY = std::min(minY, a[i].p.y), maxY = std::max(maxY, a[i].p.y);
    }
    const int grow = border ? 1 : 0;
    x0_ = static_cast<int>(std::ceil(minX - 0.5f)) - grow, x1_ = static_cast<int>(std::floor(maxX - 0.5f)) + grow;
    y0_ = static_cast<int>(std::ceil(minY - 0.5f)) - grow, y1_ = static_cast<int>(std::floor(maxY - 0.5f)) + grow;
    // A triangle inside the texture keeps to it; one that leaves it wraps around.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    wraps_ = std::min({p[0].x, p[1].x, p[2].x}) < 0.0f || std::max({p[0].x, p[1].x, p[2].x}) > w ||
             std::min({p[0].y, p[1].y, p[2].y}) < 0.0f || std::max({p[0].y, p[1].y, p[2].y}) > h;
    if (!wraps_) {
        x0_ = std::max(x0_, 0), y0_ = std::max(y0_, 0);
        x1_ = std::min(x1_, width - 1), y1_ = std::min(y1_, height - 1);
    }
    // A range wider than the texture would only revisit texels (the stamps skip them).
    x1_ = std::min(x1_, x0_ + 2 * width - 1);
    y1_ = std::min(y1_, y0_ + 2 * height - 1);
    empty_ = x1_ < x0_ || y1_ < y0_;
}

void TriangleRaster::Row(int j, TexelBlender& blender) const {
    // Along a row every edge value and decal coordinate is linear in x, so the span where all
    // of them allow a centre is found first; only its texels (and one either side, which the
    // exact test decides) are visited. The border pass visits the band outside each open edge.
    const float cy = static_cast<float>(j) + 0.5f;
    float eA[3], eB[3];  // edge k at centre x: eA[k] + eB[k] * x
    for (int k = 0; k < 3; ++k) {
        const Edge& e = edges_[k];
        eB[k] = -e.sign * e.d.y;
        eA[k] = e.sign * (e.d.x * (cy - e.lo.y) + e.d.y * e.lo.x);
    }
    const Vector3 cA = c_[0] * eA[0] + c_[1] * eA[1] + c_[2] * eA[2];
    const Vector3 cB = c_[0] * eB[0] + c_[1] * eB[1] + c_[2] * eB[2];
    for (int band = border_ ? 0 : -1; band < (border_ ? 3 : 0); ++band) {
        if (band >= 0 && !edges_[band].open) continue;
        float lo = static_cast<float>(x0_) + 0.5f, hi = static_cast<float>(x1_) + 0.5f;
        for (int k = 0; k < 3; ++k) {
            const float slack = border_ && edges_[k].open ? edges_[k].reach : 0.0f;
            Narrow(eA[k] + slack, eB[k], 0.0f, k == band ? slack : kNoLimit, lo, hi);
        }
        for (int k = 0; k < 3; ++k) Narrow(cA[k], cB[k], 0.0f, 1.0f, lo, hi);
        if (!(lo <= hi)) continue;
        const int i0 = std::max(x0_, static_cast<int>(std::ceil(lo - 0.5f)) - 1);
        const int i1 = std::min(x1_, static_cast<int>(std::floor(hi - 0.5f)) + 1);
        if (i0 <= i1) Run(j, i0, i1, eA, eB, cA, cB, blender);
    }
}

void TriangleRaster::Run(int j, int i0, int i1, const float* eA, const float* eB, Vector3 cA, Vector3 cB,
                         TexelBlender& blender) const {
    const float cy = static_cast<float>(j) + 0.5f;
    const int row = ((j % height_) + height_) % height_;
    const size_t rowStart = static_cast<size_t>(row) * static_cast<size_t>(width_);
    // Stepped along the row; a value too close to an edge to trust the stepping is evaluated
    // exactly, so shared edges stay watertight.
    float cx = static_cast<float>(i0) + 0.5f;
    float e[3] = {eA[0] + eB[0] * cx, eA[1] + eB[1] * cx, eA[2] + eB[2] * cx};
    Vector3 coords = cA + cB * cx;
    for (int i = i0; i <= i1; ++i, cx += 1.0f, coords += cB, e[0] += eB[0], e[1] += eB[1], e[2] += eB[2]) {
        bool in = true, near = true;
        for (int k = 0; k < 3; ++k) {
            const Edge& edge = edges_[k];
            const float v = std::fabs(e[k]) > edge.trust ? e[k] : edge.Value(cx, cy);
            in = in && (v > 0.0f || (v == 0.0f && edge.topLeft));
            near = near && (v >= 0.0f || (edge.open && v + edge.reach >= 0.0f));
        }
        // The interior pass takes the triangle's own texels; the border pass those just outside.
        if (border_ ? (in || !near) : !in) continue;
        if (!InsideDecal(coords)) continue;
        const int col = wraps_ ? ((i % width_) + width_) % width_ : i;
        const size_t index = rowStart + static_cast<size_t>(col);
        if (border_ && blender.Reached(index)) continue;
        blender.Blend(index, coords.x, coords.y);
    }
}

}  // namespace

void UvRasterizer::PaintInterior(const TexelTriangle& t, TexelBlender& blender) const { Paint(t, false, blender); }

void UvRasterizer::PaintBorder(const TexelTriangle& t, TexelBlender& blender) const {
    if (t.openEdges != 0) Paint(t, true, blender);
}

void UvRasterizer::Paint(const TexelTriangle& t, bool border, TexelBlender& blender) const {
    const TriangleRaster raster(t, width_, height_, border);
    if (raster.Empty()) return;
    for (int j = raster.FirstRow(); j <= raster.LastRow(); ++j) raster.Row(j, blender);
}

}  // namespace decal
