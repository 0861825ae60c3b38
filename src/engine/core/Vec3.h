/*
 * Three-float value type passed by value, with componentwise arithmetic and the usual vector
 * products inline. Operations with more steps or special cases are declared here and defined in
 * the source file. The named directions fix the axis convention that cross() and its callers rely
 * on.
 */
#pragma once
// 3D vector in the engine's left-handed world: x right/east, y up, z forward/north.

#include <cmath>

namespace engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact match per component, so results of rounding arithmetic seldom suit it; 0 and -0
    // compare equal, NaN equals nothing.
    constexpr bool operator==(const Vec3&) const = default;
    // 0 is x, 1 is y, and every other index gives z; there is no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Enough for comparing lengths, as moveTowards and clampMagnitude do, so the square root is
    // taken only when a real length is needed.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero for a (near) zero vector.
    Vec3 normalized() const {
        float m = magnitude();
        // Vec3::angle uses the same 1e-5 limit for a zero vector; change both together.
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Left-handed cross product: cross(up, forward) = right.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        // Order matters: swapping a and b flips the sign. Parallel vectors, or a zero one, give
        // zero. For up and forward only the first term, 1 * 1, remains, giving (1, 0, 0).
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    // Unsigned angle between two directions in degrees, 0 to 180.
    static float angle(Vec3 from, Vec3 to);
    // Component of v along the unit direction of onNormal.
    static Vec3 project(Vec3 v, Vec3 onNormal);
    // What is left of v after taking away its part along planeNormal, which need not be unit
    // length; a zero normal leaves v as it is.
    static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
    // t clamped to [0, 1].
    static Vec3 lerp(Vec3 a, Vec3 b, float t);
    // At t = 1 rounding in (b - a) can leave the result slightly off b, so test for arrival with a
    // tolerance.
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Moves current towards target by at most maxDistanceDelta, never past it.
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
    // Keeps the direction and shortens v only when it is longer than maxLength; a maxLength of
    // zero or below gives zero.
    static Vec3 clampMagnitude(Vec3 v, float maxLength);
    // Works per component, so the result may mix a and b: (1, 5, 0) and (2, 3, 0) give (1, 3, 0).
    // Where either component is NaN the comparison fails and b's is taken; max() does the same.
    static constexpr Vec3 min(Vec3 a, Vec3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vec3 max(Vec3 a, Vec3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

}  // namespace engine
