#pragma once
// A 2D affine map (rotation, scale, shear and translation) from a rectangle's local space to
// screen pixels: p' = (a·x + c·y + tx, b·x + d·y + ty).

#include "engine/math/Vector2.h"

namespace engine {

struct UiMatrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static UiMatrix Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static UiMatrix Scale(float s) { return {s, 0, 0, s, 0, 0}; }
    /// Columns are where the local x and y unit vectors go.
    static UiMatrix FromAxes(Vector2 xAxis, Vector2 yAxis, Vector2 origin) {
        return {xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `o` (o first, then this).
    UiMatrix operator*(const UiMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    /// The inverse map; false (and the identity) when the map squashes the plane flat.
    bool Inverse(UiMatrix& out) const {
        float det = Determinant();
        if (det == 0.0f || !(det == det)) {
            out = {};
            return false;
        }
        float inv = 1.0f / det;
        out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
        return true;
    }
};

}  // namespace engine
