/*
 * Makes math values readable in failed checks and compares them within a tolerance. The PrintTo
 * overloads feed both GoogleTest's own messages and str(), which the checks use to describe a
 * mismatch. Each check returns an AssertionResult, to be wrapped in EXPECT_TRUE or ASSERT_TRUE so
 * that its text is shown. Rotations are compared by the angle between them, Euler angles component
 * by component round the circle.
 */
#pragma once
// Printing and tolerance helpers shared by the core math tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/core/Color.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of the types they print. Nine significant digits are enough to tell any two different
// floats apart.
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << std::setprecision(9) << "Vec2(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << std::setprecision(9) << "Vec3(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quat& q, std::ostream* os) {
    *os << std::setprecision(9) << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w
        << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << std::setprecision(9) << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a
        << ")";
}

}  // namespace engine

namespace coretest {

// Works only for types with a PrintTo overload visible in engine, since the call is qualified.
template <class T>
std::string str(const T& v) {
    std::ostringstream os;
    engine::PrintTo(v, &os);
    return os.str();
}

// Compares the largest difference on a single axis, not the distance, so each component may be off
// by up to tol.
inline ::testing::AssertionResult vecNear(engine::Vec3 actual, engine::Vec3 expected,
                                          float tol = 1e-5f) {
    float d = std::max({std::fabs(actual.x - expected.x), std::fabs(actual.y - expected.y),
                        std::fabs(actual.z - expected.z)});
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << str(actual) << " is not within " << tol << " of " << str(expected);
}

inline ::testing::AssertionResult vec2Near(engine::Vec2 actual, engine::Vec2 expected,
                                           float tol = 1e-5f) {
    float d = std::max(std::fabs(actual.x - expected.x), std::fabs(actual.y - expected.y));
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << str(actual) << " is not within " << tol << " of " << str(expected);
}

// Angle in degrees between the rotations a and b, worked out here (not with Quat::angle)
// from the 4D dot product of the normalised quaternions; q and -q are the same rotation.
inline double rotationGapDeg(engine::Quat a, engine::Quat b) {
    // Worked in double because acos is very sensitive near 1, where float rounding alone would
    // look like a visible angle. Neither quaternion may have length 0, as the dot product is
    // divided by both lengths.
    double na =
        std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z + double(a.w) * a.w);
    double nb =
        std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z + double(b.w) * b.w);
    double d =
        (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w) / (na * nb);
    // Rounding can push the dot product just over 1, where acos gives NaN, hence the min. The acos
    // is half the rotation angle: for identity against a 90 degree turn, d is about 0.7071, acos
    // gives 45 degrees, and doubling gives 90.
    return 2.0 * std::acos(std::min(1.0, std::fabs(d))) * 180.0 / 3.14159265358979323846;
}

inline ::testing::AssertionResult sameRotation(engine::Quat actual, engine::Quat expected,
                                               double tolDeg = 1e-3) {
    double gap = rotationGapDeg(actual, expected);
    if (gap <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << str(actual) << " differs from " << str(expected) << " by " << gap
           << " degrees (tolerance " << tolDeg << ")";
}

inline ::testing::AssertionResult isUnit(engine::Quat q, float tol = 1e-5f) {
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (std::fabs(n - 1.0f) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << str(q) << " has length " << n;
}

// Distance between two angles in degrees, the short way round.
inline float angleGap(float a, float b) {
    // For 359 and 1 the difference is 358, and 360 - 358 gives the short way, 2. The fmod first
    // brings angles several turns apart within one turn.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

inline ::testing::AssertionResult anglesNear(engine::Vec3 actual, engine::Vec3 expected,
                                             float tol) {
    // Stricter than sameRotation: (180, 0, 0) and (0, 180, 180) are the same rotation but fail
    // here, so this also pins down which set of angles is returned.
    float d = std::max({angleGap(actual.x, expected.x), angleGap(actual.y, expected.y),
                        angleGap(actual.z, expected.z)});
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "angles " << str(actual) << " are not within " << tol
                                         << " of " << str(expected) << " (mod 360)";
}

inline ::testing::AssertionResult inDegreeRange(engine::Vec3 e) {
    for (int i = 0; i < 3; ++i) {
        // Written as a negated range so that NaN, which fails every comparison, is rejected too.
        // The signbit test catches -0.0, which passes >= 0.
        if (!(e[i] >= 0.0f && e[i] < 360.0f) || std::signbit(e[i]))
            return ::testing::AssertionFailure()
                   << "component " << i << " of " << str(e) << " is outside [0, 360)";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace coretest
