#include "backend/Mat4.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace backend {

using engine::Quat;
using engine::Vec3;

Mat4 Mat4::identity() {
    Mat4 r;
    r.at(0, 0) = r.at(1, 1) = r.at(2, 2) = r.at(3, 3) = 1;
    return r;
}

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r = identity();
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scale(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    r.at(3, 3) = 1;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    // Columns are the turned basis vectors, so the matrix agrees with q * v by
    // construction whatever handedness the quaternion maths assumes.
    Mat4 r = identity();
    const Vec3 cols[3] = {q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, q * Vec3{0, 0, 1}};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = cols[c].x;
        r.at(1, c) = cols[c].y;
        r.at(2, c) = cols[c].z;
    }
    return r;
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r.at(row, c) *= s[c];
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    const float fov = engine::math::clamp(fovYDeg, 0.01f, 179.0f);
    const float f = 1.0f / std::tan(fov * 0.5f * engine::math::kDeg2Rad);
    const float a = aspect > 0 ? aspect : 1.0f;
    // A far plane at or before the near one would divide by zero; keep a sliver of depth.
    if (nearZ <= 0) nearZ = 0.01f;
    if (farZ <= nearZ) farZ = nearZ * 1.001f;
    Mat4 r;
    r.at(0, 0) = f / a;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    r.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    r.at(3, 2) = -1;
    return r;
}

Mat4 Mat4::view(Vec3 position, Quat rotation) {
    // Into the camera's own axes (inverse rotation, then the position), then z flipped:
    // OpenGL looks down -z in a right-handed frame, the engine along +z in a left-handed one.
    const Mat4 toCamera = Mat4::rotation(Quat::inverse(rotation)) * translation(-position);
    return scale({1, 1, -1}) * toCamera;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k) out[row] += at(row, k) * in[k];
    return {out[0], out[1], out[2], out[3]};
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
    const float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
    const Vec4 r = *this * Vec4{d.x, d.y, d.z, 0};
    return {r.x, r.y, r.z};
}

float Mat4::determinant3() const {
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

Mat4 Mat4::inverse() const {
    // Gauss-Jordan on [M | I]; the sky pass needs this only once a frame.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-20f) return identity();
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        const float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            const float f = a[r][c];
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = a[r][c + 4];
    return out;
}

Vec3 projectToNdc(const Mat4& viewProjection, Vec3 world, float* wOut) {
    const Vec4 c = viewProjection * Vec4{world.x, world.y, world.z, 1};
    if (wOut) *wOut = c.w;
    const float w = std::fabs(c.w) > 1e-12f ? c.w : 1e-12f;
    return {c.x / w, c.y / w, c.z / w};
}

}  // namespace backend
