#pragma once
// Column-major 4x4 matrices as OpenGL takes them, and the bridge from the engine's
// left-handed world to OpenGL's right-handed eye space.

#include <array>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace backend {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
    std::array<float, 16> m{};  // column-major: m[col * 4 + row]

    static Mat4 identity();
    static Mat4 translation(engine::Vec3 t);
    static Mat4 scale(engine::Vec3 s);
    // The same turn as q * v on engine vectors.
    static Mat4 rotation(engine::Quat q);
    // Translation * rotation * scale: a transform's local matrix.
    static Mat4 trs(engine::Vec3 t, engine::Quat r, engine::Vec3 s);
    // OpenGL clip space from eye space; fovY in degrees, depth mapped to -1..1.
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    // Eye space of a camera at position, turned by rotation, looking along its +z. The
    // engine's forward becomes OpenGL's -z, so +x in front stays on the right.
    static Mat4 view(engine::Vec3 position, engine::Quat rotation);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m.data(); }

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    engine::Vec3 transformPoint(engine::Vec3 p) const;  // with the w divide
    engine::Vec3 transformDirection(engine::Vec3 d) const;
    // Of the upper 3x3; below 0 the matrix mirrors, which turns triangle winding round.
    float determinant3() const;
    // General inverse; identity when singular.
    Mat4 inverse() const;
};

// Where a world point lands in normalised device coordinates (-1..1, y up); z beyond
// 1 or w <= 0 means it is not on screen.
engine::Vec3 projectToNdc(const Mat4& viewProjection, engine::Vec3 world, float* wOut = nullptr);

}  // namespace backend
