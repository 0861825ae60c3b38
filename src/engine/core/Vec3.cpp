/*
 * The longer Vec3 operations: angles, projection, clamped blending, stepping and length limiting.
 * Each deals with its degenerate input before it divides, so a zero direction or normal gives a
 * defined result instead of NaN.
 */
#include "engine/core/Vec3.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

float Vec3::angle(Vec3 from, Vec3 to) {
    // Same notion of "zero" as normalized().
    if (from.magnitude() <= 1e-5f || to.magnitude() <= 1e-5f) return 0.0f;
    // atan2(|a x b|, a . b) stays accurate for tiny and near-180 angles, where acos does not.
    double ax = from.x, ay = from.y, az = from.z, bx = to.x, by = to.y, bz = to.z;
    double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    double d = ax * bx + ay * by + az * bz;
    // Only the cross product's length is used, so the angle has no sign and swapping from and to
    // changes nothing.
    double rad = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), d);
    return static_cast<float>(rad * (180.0 / 3.14159265358979323846));
}

Vec3 Vec3::project(Vec3 v, Vec3 onNormal) {
    float sqr = dot(onNormal, onNormal);
    if (!(sqr > 0.0f)) return zero();
    // Dividing by the squared length spares a square root and lets onNormal have any length: (2,
    // 3, 0) on (0, 2, 0) is 6 / 4 = 1.5 times the normal, (0, 3, 0).
    return onNormal * (dot(v, onNormal) / sqr);
}

Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, math::clamp01(t)); }

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    Vec3 toTarget = target - current;
    float sqr = toTarget.sqrMagnitude();
    // Returning target itself makes arrival exact, and the zero test keeps the division below
    // defined. A negative step skips the arrival test and moves straight away from target.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sqr);
    return current + toTarget / dist * maxDistanceDelta;
}

Vec3 Vec3::clampMagnitude(Vec3 v, float maxLength) {
    if (!(maxLength > 0.0f)) return zero();
    float sqr = v.sqrMagnitude();
    // With v = (3, 4, 0) and maxLength 2, 25 > 4, so v is scaled by 2 / 5 to (1.2, 1.6, 0).
    if (sqr > maxLength * maxLength) return v * (maxLength / std::sqrt(sqr));
    return v;
}

}  // namespace engine
