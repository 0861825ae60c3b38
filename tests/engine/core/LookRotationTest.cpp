// Quat::lookRotation: +z along forward, +y as near up as possible.

#include <gtest/gtest.h>

#include "engine/core/CoreTestUtil.h"
#include "engine/core/Quat.h"

using coretest::anglesNear;
using coretest::isUnit;
using coretest::sameRotation;
using coretest::vecNear;
using engine::Quat;
using engine::Vec3;

namespace {

struct LookCase {
    Vec3 forward;
    Vec3 up;
    Vec3 euler;  // expected eulerAngles()
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << "forward " << coretest::str(c.forward) << " up " << coretest::str(c.up) << " -> euler "
        << coretest::str(c.euler);
}

class LookRotation : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotation, MatchesHandWorkedAngles) {
    const LookCase& c = GetParam();
    Quat q = Quat::lookRotation(c.forward, c.up);
    EXPECT_TRUE(isUnit(q));
    EXPECT_TRUE(anglesNear(q.eulerAngles(), c.euler, 1e-3f));
    EXPECT_TRUE(sameRotation(q, Quat::euler(c.euler), 1e-3));
    EXPECT_TRUE(vecNear(q * Vec3::forward(), c.forward.normalized()));
}

const Vec3 kUp = Vec3::up();

INSTANTIATE_TEST_SUITE_P(
    Table, LookRotation,
    ::testing::Values(
        LookCase{{0, 0, 1}, kUp, {0, 0, 0}}, LookCase{{1, 0, 0}, kUp, {0, 90, 0}},
        LookCase{{0, 0, -1}, kUp, {0, 180, 0}}, LookCase{{-1, 0, 0}, kUp, {0, 270, 0}},
        LookCase{{3, 0, 3}, kUp, {0, 45, 0}},
        // Looking 45 degrees down while facing north: positive x pitches down.
        LookCase{{0, -1, 1}, kUp, {45, 0, 0}}, LookCase{{0, 1, 1}, kUp, {315, 0, 0}},
        LookCase{{1, -1.41421356f, 1}, kUp, {45, 45, 0}},
        // Straight down / straight up (forward parallel to up): another up is used.
        LookCase{{0, -1, 0}, kUp, {90, 0, 0}}, LookCase{{0, -5, 0}, kUp, {90, 0, 0}},
        LookCase{{0, 1, 0}, kUp, {270, 0, 0}},
        // Non-default ups roll the result about forward.
        LookCase{{0, 0, 1}, {1, 0, 0}, {0, 0, 270}}, LookCase{{0, 0, 1}, {-1, 0, 0}, {0, 0, 90}},
        LookCase{{0, 0, 1}, {1, 1, 0}, {0, 0, 315}}, LookCase{{0, 0, 1}, {0, -1, 0}, {0, 0, 180}},
        LookCase{{1, 0, 0}, {0, 0, 1}, {0, 90, 90}},
        // Up need not be perpendicular to forward, nor unit length.
        LookCase{{0, 0, 1}, {0, 1, 1}, {0, 0, 0}}, LookCase{{0, 0, 1}, {0, 7, 0}, {0, 0, 0}},
        // Up parallel to forward, or zero: falls back to world up.
        LookCase{{1, 0, 0}, {1, 0, 0}, {0, 90, 0}}, LookCase{{1, 0, 0}, {-2, 0, 0}, {0, 90, 0}},
        LookCase{{0, 0, -1}, {0, 0, 0}, {0, 180, 0}}));

TEST(LookRotationAxes, StraightUpAndDownKeepRightAlongX) {
    Quat down = Quat::lookRotation(Vec3::down());
    EXPECT_TRUE(vecNear(down * Vec3::forward(), Vec3::down()));
    EXPECT_TRUE(vecNear(down * Vec3::right(), Vec3::right()));
    EXPECT_TRUE(vecNear(down * Vec3::up(), Vec3::forward()));
    Quat up = Quat::lookRotation(Vec3::up());
    EXPECT_TRUE(vecNear(up * Vec3::forward(), Vec3::up()));
    EXPECT_TRUE(vecNear(up * Vec3::right(), Vec3::right()));
    EXPECT_TRUE(vecNear(up * Vec3::up(), Vec3::back()));
}

TEST(LookRotationAxes, UpUsedWhenForwardIsVertical) {
    // Looking straight up with the top of the view towards north.
    Quat q = Quat::lookRotation(Vec3::up(), Vec3::forward());
    EXPECT_TRUE(vecNear(q * Vec3::forward(), Vec3::up()));
    EXPECT_TRUE(vecNear(q * Vec3::up(), Vec3::forward()));
    EXPECT_TRUE(vecNear(q * Vec3::right(), Vec3::left()));
}

TEST(LookRotationAxes, ZeroForwardGivesIdentity) {
    EXPECT_EQ(Quat::lookRotation(Vec3::zero()), Quat::identity());
    EXPECT_EQ(Quat::lookRotation(Vec3(0, 0, 1e-7f)), Quat::identity());
    EXPECT_EQ(Quat::lookRotation(Vec3::zero(), Vec3::right()), Quat::identity());
}

TEST(LookRotationAxes, GeneralCasesAreValidRotations) {
    const Vec3 forwards[] = {
        {1, 2, 3}, {-0.3f, 0.1f, -2}, {0.001f, -1, 0}, {5, -5, 0.2f}, {0, 1e-4f, -1}};
    const Vec3 ups[] = {Vec3::up(), {0.2f, 1, -0.3f}, {1, 0, 0}, {0, 0, -1}};
    for (Vec3 f : forwards)
        for (Vec3 u : ups) {
            Quat q = Quat::lookRotation(f, u);
            ASSERT_TRUE(isUnit(q));
            EXPECT_TRUE(vecNear(q * Vec3::forward(), f.normalized(), 2e-5f));
            Vec3 newUp = q * Vec3::up();
            Vec3 newRight = q * Vec3::right();
            // Right is perpendicular to the given up; the new up leans towards it.
            EXPECT_NEAR(Vec3::dot(newRight, u.normalized()), 0, 2e-5f);
            EXPECT_GE(Vec3::dot(newUp, u), -1e-5f);
            // Columns are orthonormal and left-handed: cross(up, forward) = right.
            EXPECT_TRUE(vecNear(Vec3::cross(newUp, q * Vec3::forward()), newRight, 2e-5f));
        }
}

}  // namespace
