#include "engine/core/Quat.h"

#include <algorithm>
#include <cmath>

// The work is done in double and rounded to float once at the end, so that
// chains of conversions (euler -> quaternion -> euler) lose as little as possible.

namespace engine {

namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kDeg2RadD = kPiD / 180.0;
constexpr double kRad2DegD = 180.0 / kPiD;
// Directions shorter than this count as zero (the same rule as Vec3::normalized()).
constexpr double kZeroLength = 1e-5;

struct DVec {
    double x, y, z;
};

struct DQuat {
    double x, y, z, w;
};

DVec toD(Vec3 v) { return {v.x, v.y, v.z}; }
DQuat toD(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat toF(DQuat q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

double dot3(DVec a, DVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double len(DVec a) { return std::sqrt(dot3(a, a)); }
DVec cross(DVec a, DVec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
DVec scaled(DVec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
DVec sub(DVec a, DVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

double dot4(DQuat a, DQuat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

DQuat mul(DQuat a, DQuat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Unit length; identity for a (near) zero quaternion.
DQuat unit(DQuat q) {
    double n = std::sqrt(dot4(q, q));
    if (!(n > 1e-12)) return {0, 0, 0, 1};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// sin and cos of an angle in degrees, exact at multiples of 90.
void sinCosDeg(double deg, double& s, double& c) {
    if (!std::isfinite(deg)) {
        s = c = std::nan("");
        return;
    }
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;                           // [0, 360]
    double quadrant = std::round(r / 90.0);          // 0 .. 4
    double rem = (r - quadrant * 90.0) * kDeg2RadD;  // [-45, 45] degrees
    double rs = std::sin(rem), rc = std::cos(rem);
    switch (static_cast<int>(quadrant) & 3) {
        case 0:
            s = rs;
            c = rc;
            break;
        case 1:
            s = rc;
            c = -rs;
            break;
        case 2:
            s = -rs;
            c = -rc;
            break;
        default:
            s = -rc;
            c = rs;
            break;
    }
}

DQuat angleAxisD(double angleDeg, DVec unitAxis) {
    double s, c;
    sinCosDeg(angleDeg * 0.5, s, c);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, c};
}

// Quaternion of the rotation matrix whose columns are the orthonormal axes xa, ya, za.
DQuat fromAxes(DVec xa, DVec ya, DVec za) {
    double m00 = xa.x, m10 = xa.y, m20 = xa.z;
    double m01 = ya.x, m11 = ya.y, m21 = ya.z;
    double m02 = za.x, m12 = za.y, m22 = za.z;
    double trace = m00 + m11 + m22;
    DQuat q;
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2.0;  // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;  // 4x
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;  // 4y
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;  // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return unit(q);
}

// Degrees into [0, 360) as a float; a value that rounds to 360 becomes 0, and -0 becomes 0.
float wrapDeg(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f;
    return f + 0.0f;
}

// Angle between the unit quaternions as 4-vectors, after flipping b onto a's side
// (half the rotation angle, 0 to pi/2). The atan2 form is exact for a == b and
// accurate for small angles, where acos(dot) is not.
double halfAngleBetween(DQuat a, DQuat& b) {
    if (dot4(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    DQuat diff{b.x - a.x, b.y - a.y, b.z - a.z, b.w - a.w};
    DQuat sum{b.x + a.x, b.y + a.y, b.z + a.z, b.w + a.w};
    return 2.0 * std::atan2(std::sqrt(dot4(diff, diff)), std::sqrt(dot4(sum, sum)));
}

DQuat slerpD(Quat qa, Quat qb, float t) {
    DQuat a = unit(toD(qa)), b = unit(toD(qb));
    double theta = halfAngleBetween(a, b);  // also takes b the short way round
    double wa, wb;
    if (theta < 1e-9) {
        wa = 1.0 - t;
        wb = t;
    } else {
        double st = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / st;
        wb = std::sin(t * theta) / st;
    }
    return unit(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

}  // namespace

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    DQuat qx = angleAxisD(xDeg, {1, 0, 0});
    DQuat qy = angleAxisD(yDeg, {0, 1, 0});
    DQuat qz = angleAxisD(zDeg, {0, 0, 1});
    return toF(mul(mul(qy, qx), qz));
}

Quat Quat::angleAxis(float angleDeg, Vec3 axis) {
    DVec a = toD(axis);
    double l = len(a);
    if (!(l > kZeroLength)) return identity();
    return toF(angleAxisD(angleDeg, scaled(a, 1.0 / l)));
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    DVec f = toD(forward);
    double fl = len(f);
    if (!(fl > kZeroLength)) return identity();
    f = scaled(f, 1.0 / fl);

    // x = normalize(cross(up, z)); false when up is zero or parallel to forward.
    DVec xa{};
    auto rightFrom = [&](DVec u) {
        double ul = len(u);
        if (!(ul > kZeroLength)) return false;
        DVec c = cross(scaled(u, 1.0 / ul), f);
        double cl = len(c);
        if (!(cl > 1e-6)) return false;
        xa = scaled(c, 1.0 / cl);
        return true;
    };
    if (!rightFrom(toD(up)) && !rightFrom({0, 1, 0})) {
        // Looking straight up or down the world y axis: keep world x as the right
        // axis, so straight down is euler(90, 0, 0) and straight up euler(270, 0, 0).
        DVec r = sub(DVec{1, 0, 0}, scaled(f, f.x));
        xa = scaled(r, 1.0 / len(r));
    }
    DVec ya = cross(f, xa);
    return toF(fromAxes(xa, ya, f));
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    DVec a = toD(from), b = toD(to);
    double al = len(a), bl = len(b);
    if (!(al > kZeroLength) || !(bl > kZeroLength)) return identity();
    a = scaled(a, 1.0 / al);
    b = scaled(b, 1.0 / bl);
    double d = dot3(a, b);
    if (d < -1.0 + 1e-12) {
        // Opposite directions: half a turn about an axis perpendicular to from,
        // preferring world up so that a horizontal about-turn stays horizontal.
        DVec axis = sub(DVec{0, 1, 0}, scaled(a, a.y));
        if (len(axis) < 1e-6) axis = sub(DVec{1, 0, 0}, scaled(a, a.x));
        axis = scaled(axis, 1.0 / len(axis));
        return toF({axis.x, axis.y, axis.z, 0});
    }
    DVec c = cross(a, b);
    return toF(unit({c.x, c.y, c.z, 1.0 + d}));
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return toF(slerpD(a, b, t));
}

Quat Quat::slerpUnclamped(Quat a, Quat b, float t) { return toF(slerpD(a, b, t)); }

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegreesDelta) {
    float total = angle(from, to);
    if (total == 0.0f) return to;
    return slerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / total));
}

Quat Quat::inverse(Quat q) {
    Quat n = q.normalized();
    return {-n.x, -n.y, -n.z, n.w};
}

float Quat::angle(Quat a, Quat b) {
    DQuat qb = unit(toD(b));
    return static_cast<float>(2.0 * halfAngleBetween(unit(toD(a)), qb) * kRad2DegD);
}

Vec3 Quat::eulerAngles() const {
    DQuat q = unit(toD(*this));
    double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    double r00 = 1 - 2 * (yy + zz), r01 = 2 * (xy - wz), r02 = 2 * (xz + wy);
    double r10 = 2 * (xy + wz), r11 = 1 - 2 * (xx + zz), r12 = 2 * (yz - wx);
    double r22 = 1 - 2 * (xx + yy);

    // R = Ry * Rx * Rz, so R[1][2] = -sin x.
    double ex = std::asin(std::clamp(-r12, -1.0, 1.0));
    double ey, ez;
    if (std::fabs(r12) > 1.0 - 1e-6) {
        // Gimbal lock: only y - z (sin x = 1) or y + z (sin x = -1) is defined; put it all in y.
        ez = 0;
        ey = r12 < 0 ? std::atan2(r01, r00) : std::atan2(-r01, r00);
    } else {
        ez = std::atan2(r10, r11);
        ey = std::atan2(r02, r22);
    }
    return {wrapDeg(ex * kRad2DegD), wrapDeg(ey * kRad2DegD), wrapDeg(ez * kRad2DegD)};
}

Quat Quat::normalized() const { return toF(unit(toD(*this))); }

Quat::Axes Quat::axes() const {
    const Quat q = normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)},
            {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)},
            {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)}};
}

Quat Quat::operator*(Quat o) const { return toF(mul(toD(*this), toD(o))); }

Vec3 Quat::operator*(Vec3 v) const {
    // v' = q v q^-1, written as v + 2/n (w (u x v) + u x (u x v)) with u the vector
    // part and n = |q|^2, so that a quaternion that is not quite unit still only rotates.
    const float n = x * x + y * y + z * z + w * w;
    if (!(n > 0)) return v;
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::cross(u, v);
    const Vec3 tt = Vec3::cross(u, t);
    const float k = 2.0f / n;
    return {v.x + k * (w * t.x + tt.x), v.y + k * (w * t.y + tt.y), v.z + k * (w * t.z + tt.z)};
}

}  // namespace engine
