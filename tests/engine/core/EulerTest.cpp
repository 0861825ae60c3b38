// Quat::euler and Quat::eulerAngles: order z, x, y and the [0, 360) decomposition.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/CoreTestUtil.h"
#include "engine/core/Quat.h"

using coretest::anglesNear;
using coretest::inDegreeRange;
using coretest::sameRotation;
using engine::Quat;
using engine::Vec3;

namespace {

struct EulerCase {
    Vec3 in;        // angles given to Quat::euler
    Vec3 expected;  // what eulerAngles() should give back
    float tol;      // degrees, on each angle and on the round trip
};

void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << "euler" << coretest::str(c.in) << " -> " << coretest::str(c.expected);
}

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, GivesCanonicalAnglesOfTheSameRotation) {
    const EulerCase& c = GetParam();
    Quat q = Quat::euler(c.in);
    Vec3 e = q.eulerAngles();
    EXPECT_TRUE(inDegreeRange(e));
    EXPECT_TRUE(anglesNear(e, c.expected, c.tol));
    EXPECT_TRUE(sameRotation(Quat::euler(e), q, c.tol));
}

constexpr float kTol = 1e-3f;

INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTrip,
    ::testing::Values(
        EulerCase{{0, 0, 0}, {0, 0, 0}, kTol}, EulerCase{{30, 0, 0}, {30, 0, 0}, kTol},
        EulerCase{{0, 45, 0}, {0, 45, 0}, kTol}, EulerCase{{0, 0, 60}, {0, 0, 60}, kTol},
        EulerCase{{10, 20, 30}, {10, 20, 30}, kTol}, EulerCase{{45, 90, 180}, {45, 90, 180}, kTol},
        EulerCase{{-30, -45, -60}, {330, 315, 300}, kTol},
        EulerCase{{360, 720, -360}, {0, 0, 0}, kTol}, EulerCase{{0, 180, 0}, {0, 180, 0}, kTol},
        EulerCase{{0, 0, 180}, {0, 0, 180}, kTol},
        // x outside [-90, 90] comes back as (180 - x, y + 180, z + 180).
        EulerCase{{180, 0, 0}, {0, 180, 180}, kTol}, EulerCase{{120, 30, 40}, {60, 210, 220}, kTol},
        EulerCase{{-100, 10, 20}, {280, 190, 200}, kTol},
        // Near, but outside, gimbal lock: still decomposed exactly.
        EulerCase{{89, 10, 20}, {89, 10, 20}, kTol},
        EulerCase{{89.9f, 30, 40}, {89.9f, 30, 40}, 0.01f},
        EulerCase{{270.1f, 30, 40}, {270.1f, 30, 40}, 0.01f},
        // Gimbal lock, sin x = +1: only y - z is defined; it all goes into y.
        EulerCase{{90, 0, 0}, {90, 0, 0}, kTol}, EulerCase{{90, 30, 0}, {90, 30, 0}, kTol},
        EulerCase{{90, 30, 40}, {90, 350, 0}, kTol}, EulerCase{{90, 0, 45}, {90, 315, 0}, kTol},
        EulerCase{{450, 100, -20}, {90, 120, 0}, kTol},
        // Gimbal lock, sin x = -1: only y + z is defined.
        EulerCase{{270, 30, 40}, {270, 70, 0}, kTol}, EulerCase{{-90, 10, 0}, {270, 10, 0}, kTol},
        EulerCase{{270, 300, 100}, {270, 40, 0}, kTol},
        // Values near 360 and near 0.
        EulerCase{{359.9999f, 0, 0}, {359.9999f, 0, 0}, kTol},
        EulerCase{{0, 359.99997f, 0}, {0, 359.99997f, 0}, kTol},
        EulerCase{{0, 0, 359.999f}, {0, 0, 359.999f}, kTol},
        EulerCase{{359.99f, 359.99f, 359.99f}, {359.99f, 359.99f, 359.99f}, kTol},
        EulerCase{{0.0001f, 0, 0.0001f}, {0.0001f, 0, 0.0001f}, kTol},
        EulerCase{{-0.0001f, -0.0001f, -0.0001f}, {359.9999f, 359.9999f, 359.9999f}, kTol}));

TEST(EulerAngles, InsideTheLockBandSetsZToZero) {
    // |R[1][2]| within 1e-6 of 1 (x within about 0.08 degrees of 90) counts as gimbal
    // lock: z is set to 0, so the round trip is only good to a fraction of a degree.
    Quat q = Quat::euler(89.95f, 30, 40);
    Vec3 e = q.eulerAngles();
    EXPECT_EQ(e.z, 0.0f);
    EXPECT_NEAR(e.x, 89.95f, 1e-3f);
    EXPECT_NEAR(e.y, 350.0f, 0.1f);
    EXPECT_TRUE(sameRotation(Quat::euler(e), q, 0.1));
}

TEST(EulerAngles, RoundTripsOverAGrid) {
    for (float x = -180; x <= 540; x += 37)
        for (float y = -200; y <= 560; y += 53)
            for (float z = -190; z <= 550; z += 71) {
                Quat q = Quat::euler(x, y, z);
                Vec3 e = q.eulerAngles();
                ASSERT_TRUE(inDegreeRange(e)) << x << " " << y << " " << z;
                ASSERT_TRUE(sameRotation(Quat::euler(e), q, 0.01)) << x << " " << y << " " << z;
            }
}

TEST(EulerAngles, ValueThatRoundsTo360ComesOutAsZero) {
    // y = -0.00001 is 359.99999 in double, which is 360 as a float.
    Vec3 e = Quat::euler(0, -0.00001f, 0).eulerAngles();
    EXPECT_TRUE(inDegreeRange(e));
    EXPECT_EQ(e.y, 0.0f);
    EXPECT_FALSE(std::signbit(e.x));
    EXPECT_FALSE(std::signbit(e.z));
}

TEST(EulerAngles, OfIdentityAreExactlyZero) {
    Vec3 e = Quat::identity().eulerAngles();
    EXPECT_EQ(e, Vec3(0, 0, 0));
    EXPECT_TRUE(inDegreeRange(e));
}

TEST(EulerAngles, IgnoresSignAndLengthOfTheQuaternion) {
    Quat q = Quat::euler(10, 20, 30);
    EXPECT_TRUE(anglesNear(Quat(-q.x, -q.y, -q.z, -q.w).eulerAngles(), {10, 20, 30}, kTol));
    EXPECT_TRUE(
        anglesNear(Quat(3 * q.x, 3 * q.y, 3 * q.z, 3 * q.w).eulerAngles(), {10, 20, 30}, kTol));
}

TEST(Euler, VectorOverloadMatchesScalars) {
    EXPECT_EQ(Quat::euler(Vec3(10, 20, 30)), Quat::euler(10, 20, 30));
}

TEST(Euler, IsUnitLength) {
    EXPECT_TRUE(coretest::isUnit(Quat::euler(10, 20, 30)));
    EXPECT_TRUE(coretest::isUnit(Quat::euler(-725, 1000, 33.3f)));
}

// The rotation matrices written out by hand (standard right-hand-rule form, which in
// this left-handed world turns +z towards +x about y), multiplied as Ry * Rx * Rz.
Vec3 applyMatrices(Vec3 deg, Vec3 v) {
    const double k = 3.14159265358979323846 / 180.0;
    double cx = std::cos(deg.x * k), sx = std::sin(deg.x * k);
    double cy = std::cos(deg.y * k), sy = std::sin(deg.y * k);
    double cz = std::cos(deg.z * k), sz = std::sin(deg.z * k);
    double x = v.x, y = v.y, z = v.z;
    double x1 = cz * x - sz * y, y1 = sz * x + cz * y, z1 = z;        // Rz
    double x2 = x1, y2 = cx * y1 - sx * z1, z2 = sx * y1 + cx * z1;   // Rx
    double x3 = cy * x2 + sy * z2, y3 = y2, z3 = -sy * x2 + cy * z2;  // Ry
    return {float(x3), float(y3), float(z3)};
}

TEST(Euler, MatchesRyRxRzMatrices) {
    const Vec3 angles[] = {{10, 20, 30},   {-45, 135, 60},  {90, 30, 40},
                           {270, 10, 350}, {33, -170, 200}, {0, 0, 0}};
    const Vec3 vs[] = {Vec3::right(), Vec3::up(), Vec3::forward(), {0.3f, -0.5f, 0.8f}};
    for (Vec3 a : angles)
        for (Vec3 v : vs)
            EXPECT_TRUE(coretest::vecNear(Quat::euler(a) * v, applyMatrices(a, v), 1e-5f));
}

// euler(x, y, z) = angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
class EulerOrder : public ::testing::TestWithParam<Vec3> {};

TEST_P(EulerOrder, IsZThenXThenY) {
    Vec3 a = GetParam();
    Quat composed = Quat::angleAxis(a.y, Vec3::up()) * Quat::angleAxis(a.x, Vec3::right()) *
                    Quat::angleAxis(a.z, Vec3::forward());
    Quat q = Quat::euler(a);
    EXPECT_TRUE(sameRotation(q, composed, 1e-3));
    // The same thing applied step by step to a vector.
    Vec3 v(0.3f, -0.5f, 0.8f);
    Vec3 stepwise =
        Quat::angleAxis(a.y, Vec3::up()) *
        (Quat::angleAxis(a.x, Vec3::right()) * (Quat::angleAxis(a.z, Vec3::forward()) * v));
    EXPECT_TRUE(coretest::vecNear(q * v, stepwise, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Table, EulerOrder,
                         ::testing::Values(Vec3(10, 20, 30), Vec3(90, 90, 0), Vec3(0, 90, 90),
                                           Vec3(90, 0, 90), Vec3(-45, 135, 60), Vec3(270, 10, 350),
                                           Vec3(33, -170, 200)));

}  // namespace
