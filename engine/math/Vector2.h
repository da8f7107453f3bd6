/*
 * Provides 2D arithmetic on small values passed by copy: the arithmetic operators return new
 * vectors, while the compound assignments change the object in place. Distance and Normalized both
 * get their length from Magnitude. Dividing by zero is not intercepted in operator/, whereas
 * Normalized tests the length before it divides.
 */
#pragma once
// 2D vector of 32-bit floats.

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}


    // Declared without a value because the type is incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2 Zero;
    static const Vector2 One;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    /// Exact component equality.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }

    // Saves the square root when lengths are merely compared; compare it with a squared limit.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    /// Unit vector, or zero when the length is 1e-5 or below.
    Vector2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Keeps the result between a and b: from (0, 0) to (10, 20), t = 0.25 gives (2.5, 5), and
        // t = 1.5 counts as 1.
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};

inline constexpr Vector2 Vector2::Zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::One{1.0f, 1.0f};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
