#pragma once
// Unit quaternion rotation. Angles are degrees. Euler angles apply z, then x,
// then y (q = qy * qx * qz); a positive turn about y takes +z towards +x, so a
// heading is the y angle, clockwise from north seen from above.

#include "engine/core/Vec3.h"

namespace engine {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Rotation about z, then x, then y, in degrees.
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    // Rotation by angleDeg about axis (need not be unit length; zero axis gives identity).
    static Quat angleAxis(float angleDeg, Vec3 axis);
    // Rotation whose +z looks along forward and whose +y is as near up as possible.
    // A zero forward gives identity; forward parallel to up picks another up.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // Shortest rotation taking direction from onto direction to.
    static Quat fromToRotation(Vec3 from, Vec3 to);
    // Spherical interpolation along the shortest arc; t clamped to [0, 1].
    static Quat slerp(Quat a, Quat b, float t);
    static Quat slerpUnclamped(Quat a, Quat b, float t);
    // Rotates from towards to by at most maxDegreesDelta.
    static Quat rotateTowards(Quat from, Quat to, float maxDegreesDelta);
    static Quat inverse(Quat q);
    static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, 0 to 180.
    static float angle(Quat a, Quat b);

    // Euler angles of this rotation, each in [0, 360), such that
    // euler(eulerAngles()) is the same rotation.
    Vec3 eulerAngles() const;
    Quat normalized() const;

    // Composition: (a * b) applies b first, then a.
    Quat operator*(Quat o) const;
    // Rotates a vector.
    Vec3 operator*(Vec3 v) const;
    // The rotated unit x, y and z axes (the columns of the rotation matrix), in single
    // precision: for code that turns many vectors by one unit rotation.
    struct Axes {
        Vec3 x, y, z;
    };
    Axes axes() const;
    bool operator==(const Quat&) const = default;
};

}  // namespace engine
