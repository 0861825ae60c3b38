// Vec2 and Vec3.

#include <gtest/gtest.h>

#include "engine/core/CoreTestUtil.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

using coretest::vec2Near;
using coretest::vecNear;
using engine::Vec2;
using engine::Vec3;

namespace {

// The three products are cyclic turns of one rule, so swapping the operands of cross would flip
// the sign of the results.
TEST(Vec3Basics, DirectionsAndCross) {
    // Left-handed naming, standard formula: cross(up, forward) = right.
    EXPECT_EQ(Vec3::cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(Vec3::cross(Vec3::forward(), Vec3::right()), Vec3::up());
    EXPECT_EQ(Vec3::cross(Vec3::right(), Vec3::up()), Vec3::forward());
    // 4 - 10 + 18 = 12. Small whole numbers are exact in float, so exact comparison works here.
    EXPECT_EQ(Vec3::dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ(Vec3(3, 4, 12).magnitude(), 13.0f);
    // Zero has no direction, so normalising returns zero instead of dividing by a zero length.
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    EXPECT_TRUE(vecNear(Vec3(0, 3, 4).normalized(), {0, 0.6f, 0.8f}));
}

// Vector lengths must cancel out of the angle. In the last case the cosine is about 1 - 5e-9,
// which rounds to 1 in float, so a float arccosine would give 0 instead of 0.0057 degrees.
TEST(Vec3Angle, DegreesZeroTo180) {
    EXPECT_NEAR(Vec3::angle(Vec3::right(), Vec3::up()), 90, 1e-5f);
    EXPECT_NEAR(Vec3::angle({1, 0, 0}, {1, 1, 0}), 45, 1e-5f);
    EXPECT_NEAR(Vec3::angle({1, 0, 0}, {-1, 1, 0}), 135, 1e-5f);
    EXPECT_NEAR(Vec3::angle(Vec3::forward(), Vec3::back()), 180, 1e-5f);
    EXPECT_EQ(Vec3::angle({2, 3, 4}, {4, 6, 8}), 0.0f);
    EXPECT_NEAR(Vec3::angle({5, 0, 0}, {0, 0, 0.1f}), 90, 1e-5f);
    // Small angles stay accurate.
    EXPECT_NEAR(Vec3::angle({1, 0, 0}, {1, 1e-4f, 0}), 0.0057295779f, 1e-7f);
}

TEST(Vec3Angle, ZeroWhenEitherIsNearZero) {
    EXPECT_EQ(Vec3::angle(Vec3::zero(), Vec3::up()), 0.0f);
    EXPECT_EQ(Vec3::angle(Vec3::up(), Vec3::zero()), 0.0f);
    // A length of 1e-7 already counts as zero, while the 0.1 used in the test above still has a
    // direction.
    EXPECT_EQ(Vec3::angle({1e-7f, 0, 0}, Vec3::up()), 0.0f);
}

TEST(Vec3Project, OntoDirectionAndPlane) {
    EXPECT_TRUE(vecNear(Vec3::project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}));
    // The length and sign of the direction cancel out: -10 / 25 = -0.4, and -0.4 times -5 gives 2.
    EXPECT_TRUE(vecNear(Vec3::project({1, 2, 3}, {0, -5, 0}), {0, 2, 0}));
    EXPECT_TRUE(vecNear(Vec3::project({2, 0, 0}, {1, 1, 0}), {1, 1, 0}));
    EXPECT_EQ(Vec3::project({1, 2, 3}, Vec3::zero()), Vec3::zero());
    EXPECT_TRUE(vecNear(Vec3::projectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    // This is what the projection above leaves over: (2, 0, 0) - (1, 1, 0).
    EXPECT_TRUE(vecNear(Vec3::projectOnPlane({2, 0, 0}, {1, 1, 0}), {1, -1, 0}));
    // A zero normal defines no plane, so nothing is taken away.
    EXPECT_EQ(Vec3::projectOnPlane({1, 2, 3}, Vec3::zero()), Vec3(1, 2, 3));
}

TEST(Vec3Lerp, ClampsT) {
    Vec3 a(0, 10, -2), b(10, 20, 2);
    EXPECT_EQ(Vec3::lerp(a, b, 0.25f), Vec3(2.5f, 12.5f, -1));
    EXPECT_EQ(Vec3::lerp(a, b, -1), a);
    EXPECT_EQ(Vec3::lerp(a, b, 2), b);
    // Without the clamp, t = 2 goes as far beyond b as b is from a: z is -2 + 2 * 4 = 6.
    EXPECT_EQ(Vec3::lerpUnclamped(a, b, 2), Vec3(20, 30, 6));
}

TEST(Vec3MoveTowards, NeverOvershoots) {
    EXPECT_TRUE(vecNear(Vec3::moveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    // The offset (3, 4, 0) is 5 long, so a step of 2.5 covers half of it.
    EXPECT_TRUE(vecNear(Vec3::moveTowards({1, 1, 1}, {4, 5, 1}, 2.5f), {2.5f, 3, 1}));
    EXPECT_EQ(Vec3::moveTowards({0, 0, 0}, {10, 0, 0}, 20), Vec3(10, 0, 0));
    EXPECT_EQ(Vec3::moveTowards({0, 0, 0}, {3, 4, 0}, 5), Vec3(3, 4, 0));
    // Start and target coincide, so there is no direction to divide out. The result must still be
    // the point itself.
    EXPECT_EQ(Vec3::moveTowards({1, 2, 3}, {1, 2, 3}, 1), Vec3(1, 2, 3));
    EXPECT_EQ(Vec3::moveTowards({1, 2, 3}, {4, 5, 6}, 0), Vec3(1, 2, 3));
}

TEST(Vec3ClampMagnitude, ShortensOnlyLongVectors) {
    EXPECT_TRUE(vecNear(Vec3::clampMagnitude({3, 4, 0}, 2), {1.2f, 1.6f, 0}));
    EXPECT_EQ(Vec3::clampMagnitude({3, 4, 0}, 10), Vec3(3, 4, 0));
    // A length equal to the limit is left exactly as it was.
    EXPECT_EQ(Vec3::clampMagnitude({3, 4, 0}, 5), Vec3(3, 4, 0));
    EXPECT_EQ(Vec3::clampMagnitude(Vec3::zero(), 1), Vec3::zero());
    EXPECT_EQ(Vec3::clampMagnitude({3, 4, 0}, 0), Vec3::zero());
    // A negative limit acts as 0. Scaling by -1 / 5 would turn the vector round instead.
    EXPECT_EQ(Vec3::clampMagnitude({3, 4, 0}, -1), Vec3::zero());
}

TEST(Vec3MinMax, ComponentWise) {
    // The operands share out the smallest components, so picking one whole vector would fail.
    EXPECT_EQ(Vec3::min({1, 5, -2}, {3, 0, -1}), Vec3(1, 0, -2));
    EXPECT_EQ(Vec3::max({1, 5, -2}, {3, 0, -1}), Vec3(3, 5, -1));
    EXPECT_EQ(Vec3::scale({1, 2, 3}, {2, 3, 4}), Vec3(2, 6, 12));
}

TEST(Vec2Basics, ArithmeticAndNormalise) {
    EXPECT_EQ(Vec2(1, 2) + Vec2(3, 4), Vec2(4, 6));
    EXPECT_EQ(2.0f * Vec2(1, 2), Vec2(2, 4));
    EXPECT_EQ(Vec2(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vec2::distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_TRUE(vec2Near(Vec2(3, 4).normalized(), {0.6f, 0.8f}));
    EXPECT_EQ(Vec2::zero().normalized(), Vec2::zero());
}

TEST(Vec2Lerp, ClampsT) {
    Vec2 a(0, 10), b(10, 20);
    EXPECT_EQ(Vec2::lerp(a, b, 0.5f), Vec2(5, 15));
    EXPECT_EQ(Vec2::lerp(a, b, -0.5f), a);
    EXPECT_EQ(Vec2::lerp(a, b, 1.5f), b);
    // Half as far again past b: 0 + 1.5 * 10 = 15 and 10 + 1.5 * 10 = 25.
    EXPECT_EQ(Vec2::lerpUnclamped(a, b, 1.5f), Vec2(15, 25));
}

}  // namespace
