// engine::math scalar helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/MathUtil.h"

namespace m = engine::math;

namespace {

// Checks the scalar helpers for clamping, interpolation, angles, wrapping and approximate
// comparison. Results that float holds exactly are compared with EXPECT_EQ, while those that pick
// up rounding get a small tolerance. Where a helper promises a half-open range, the bounds are
// checked apart from the value, because a tolerance alone would let a result slip just past the
// edge. The larger tables run through parameterised suites, and the two constants here supply the
// smallest and the infinite float for the edge cases.
constexpr float kDenorm = std::numeric_limits<float>::denorm_min();
constexpr float kInf = std::numeric_limits<float>::infinity();

// EXPECT_FLOAT_EQ allows 4 units in the last place, enough for the rounding of the constant and of
// the product.
TEST(MathConstants, DegreesAndRadians) {
    EXPECT_FLOAT_EQ(180.0f * m::kDeg2Rad, m::kPi);
    EXPECT_FLOAT_EQ(m::kPi * m::kRad2Deg, 180.0f);
}

TEST(Clamp, FloatIntAnd01) {
    EXPECT_EQ(m::clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(m::clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(m::clamp(1.5f, 0.0f, 3.0f), 1.5f);
    // The int calls need an int result as well as float support, so whole numbers are not sent
    // through a rounding conversion by the caller.
    EXPECT_EQ(m::clamp(5, 0, 3), 3);
    EXPECT_EQ(m::clamp(-1, 0, 3), 0);
    EXPECT_EQ(m::clamp(2, 0, 3), 2);
    EXPECT_EQ(m::clamp01(-0.5f), 0.0f);
    EXPECT_EQ(m::clamp01(0.25f), 0.25f);
    EXPECT_EQ(m::clamp01(1.5f), 1.0f);
}

// East comes before north in the arguments, and a zero vector has heading 0. For east -1e-9 the
// raw angle is about -5.7e-8 degrees; adding 360 rounds to exactly 360 in float, which is outside
// the range and has to become 0.
TEST(HeadingOf, ClockwiseFromNorthInZeroTo360) {
    struct Case {
        float east, north, heading;
    };
    for (const Case c : {Case{0, 1, 0}, Case{1, 0, 90}, Case{0, -1, 180}, Case{-1, 0, 270},
                         Case{-1, 1, 315}, Case{-1e-9f, 1, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.heading);
        const float h = m::headingOf(c.east, c.north);
        // A result of -5.7e-8 would pass the nearness check against 0, so the range needs its own
        // checks.
        EXPECT_GE(h, 0);
        EXPECT_LT(h, 360);
        EXPECT_NEAR(h, c.heading, 1e-4);
    }
}

TEST(Lerp, ClampsT) {
    EXPECT_EQ(m::lerp(10, 20, 0.5f), 15.0f);
    EXPECT_EQ(m::lerp(10, 20, 0), 10.0f);
    EXPECT_EQ(m::lerp(10, 20, 1), 20.0f);
    EXPECT_EQ(m::lerp(10, 20, -1), 10.0f);
    EXPECT_EQ(m::lerp(10, 20, 2), 20.0f);
    // A falling range works the same way: 20 + (10 - 20) * 0.25 = 17.5.
    EXPECT_EQ(m::lerp(20, 10, 0.25f), 17.5f);
}

// The same formula without the limit on t: 10 + 10 * 2 = 30, and t = -1 steps back to 0.
TEST(Lerp, UnclampedExtrapolates) {
    EXPECT_EQ(m::lerpUnclamped(10, 20, 2), 30.0f);
    EXPECT_EQ(m::lerpUnclamped(10, 20, -1), 0.0f);
    EXPECT_EQ(m::lerpUnclamped(10, 20, 0.5f), 15.0f);
}

TEST(InverseLerp, ClampedAndZeroForEmptyRange) {
    EXPECT_EQ(m::inverseLerp(0, 10, 5), 0.5f);
    EXPECT_EQ(m::inverseLerp(10, 0, 5), 0.5f);
    EXPECT_EQ(m::inverseLerp(10, 0, 7.5f), 0.25f);
    EXPECT_EQ(m::inverseLerp(0, 10, -5), 0.0f);
    EXPECT_EQ(m::inverseLerp(0, 10, 15), 1.0f);
    EXPECT_EQ(m::inverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(m::inverseLerp(3, 3, 100), 0.0f);
}

struct AnglePair {
    float current, target, expected;
};

class DeltaAngle : public ::testing::TestWithParam<AnglePair> {};

// The range is open at -180 and closed at 180, so a half turn has one answer, +180, whichever way
// the inputs are ordered.
TEST_P(DeltaAngle, ShortestSignedDifference) {
    const AnglePair& c = GetParam();
    float d = m::deltaAngle(c.current, c.target);
    EXPECT_NEAR(d, c.expected, 1e-4f) << c.current << " -> " << c.target;
    EXPECT_GT(d, -180.0f);
    EXPECT_LE(d, 180.0f);
}

// 350 to 10 is -340 as a plain difference, and adding 360 gives 20. 0 to 190 is past the half
// turn, so 360 is taken off to give -170.
INSTANTIATE_TEST_SUITE_P(
    Table, DeltaAngle,
    ::testing::Values(AnglePair{0, 90, 90}, AnglePair{90, 0, -90}, AnglePair{350, 10, 20},
                      AnglePair{10, 350, -20}, AnglePair{0, 180, 180}, AnglePair{180, 0, 180},
                      AnglePair{0, -180, 180}, AnglePair{0, 540, 180}, AnglePair{0, 190, -170},
                      AnglePair{-10, 10, 20}, AnglePair{720, 10, 10}, AnglePair{0, 360, 0},
                      AnglePair{359, 1, 2}, AnglePair{1, 359, -2}, AnglePair{-190, 170, 0},
                      AnglePair{45, 45, 0}, AnglePair{0, -1e-6f, -1e-6f},
                      AnglePair{1e-5f, 180, 179.99999f},
                      // Just over 180 becomes just over -180, which is -180 in float: 180.
                      AnglePair{-1e-9f, 180, 180}));

// The result is the start plus a share of the shortest difference, left unwrapped: 0 to 270 is a
// turn of -90, so halfway is -45 and not 315.
TEST(LerpAngle, GoesTheShortWayAndIsNotNormalised) {
    EXPECT_NEAR(m::lerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(m::lerpAngle(10, 350, 0.5f), 0, 1e-4f);
    EXPECT_NEAR(m::lerpAngle(350, 10, 0.25f), 355, 1e-4f);
    EXPECT_NEAR(m::lerpAngle(0, 270, 0.5f), -45, 1e-4f);
    EXPECT_NEAR(m::lerpAngle(0, 90, 0.5f), 45, 1e-4f);
    // t is clamped.
    EXPECT_NEAR(m::lerpAngle(350, 10, 2), 370, 1e-4f);
    // With t limited to 1 the end is 350 + 20 = 370, not 10, so callers that compare with the
    // target must allow for whole turns.
    EXPECT_NEAR(m::lerpAngle(350, 10, -1), 350, 1e-4f);
}

// A step equal to or longer than the distance returns the target itself, which is why exact
// comparison holds; a zero step leaves the value where it was.
TEST(MoveTowards, NeverOvershoots) {
    EXPECT_EQ(m::moveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(m::moveTowards(0, 10, 20), 10.0f);
    EXPECT_EQ(m::moveTowards(10, 0, 3), 7.0f);
    EXPECT_EQ(m::moveTowards(10, 0, 10), 0.0f);
    EXPECT_EQ(m::moveTowards(5, 5, 1), 5.0f);
    EXPECT_EQ(m::moveTowards(5, 5, 0), 5.0f);
    EXPECT_EQ(m::moveTowards(0, 10, 0), 0.0f);
}

TEST(MoveTowardsAngle, ShortWayAndLandsOnTarget) {
    EXPECT_NEAR(m::moveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // Once the target is within reach it is returned as given, 10, where lerpAngle would end at
    // 370. Code that waits for equality with the target can rely on this.
    EXPECT_EQ(m::moveTowardsAngle(350, 10, 30), 10.0f);
    EXPECT_NEAR(m::moveTowardsAngle(10, 350, 5), 5, 1e-4f);
    EXPECT_NEAR(m::moveTowardsAngle(0, 90, 30), 30, 1e-4f);
    EXPECT_EQ(m::moveTowardsAngle(0, 90, 90.5f), 90.0f);
}

struct RepeatCase {
    float t, length, expected;
};

class Repeat : public ::testing::TestWithParam<RepeatCase> {};

// The upper end is excluded, so a value equal to length wraps to 0.
TEST_P(Repeat, WrapsIntoZeroToLength) {
    const RepeatCase& c = GetParam();
    float r = m::repeat(c.t, c.length);
    EXPECT_NEAR(r, c.expected, 1e-4f) << "repeat(" << c.t << ", " << c.length << ")";
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, c.length);
}

// Negative input wraps upwards, unlike fmod, which keeps the sign: -370 leaves -10 under fmod, but
// the answer here is -370 + 720 = 350.
INSTANTIATE_TEST_SUITE_P(Table, Repeat,
                         ::testing::Values(RepeatCase{0, 360, 0}, RepeatCase{10, 360, 10},
                                           RepeatCase{370, 360, 10}, RepeatCase{360, 360, 0},
                                           RepeatCase{720, 360, 0}, RepeatCase{-1, 360, 359},
                                           RepeatCase{-360, 360, 0}, RepeatCase{-370, 360, 350},
                                           RepeatCase{-0.5f, 1, 0.5f}, RepeatCase{3.25f, 1, 0.25f},
                                           RepeatCase{-3.25f, 1, 0.75f}, RepeatCase{7, 2.5f, 2},
                                           // Just below zero: 359.999999 is 360 in float, so 0.
                                           RepeatCase{-1e-6f, 360, 0}));

// The pattern repeats every 2 * length. With length 2, 5.5 wraps to 1.5 on the rising half, and -1
// wraps to 3, which falls back to 4 - 3 = 1.
TEST(PingPong, BouncesBetweenZeroAndLength) {
    EXPECT_NEAR(m::pingPong(0, 2), 0, 1e-6f);
    EXPECT_NEAR(m::pingPong(1, 2), 1, 1e-6f);
    EXPECT_NEAR(m::pingPong(2, 2), 2, 1e-6f);
    EXPECT_NEAR(m::pingPong(3, 2), 1, 1e-6f);
    EXPECT_NEAR(m::pingPong(4, 2), 0, 1e-6f);
    EXPECT_NEAR(m::pingPong(5.5f, 2), 1.5f, 1e-6f);
    EXPECT_NEAR(m::pingPong(-1, 2), 1, 1e-6f);
    EXPECT_NEAR(m::pingPong(-0.5f, 2), 0.5f, 1e-6f);
}

// Minus zero compares equal to zero and so counts as positive, while the smallest negative
// denormal still gives -1: there is no dead zone around zero.
TEST(Sign, ZeroIsPositive) {
    EXPECT_EQ(m::sign(0.0f), 1.0f);
    EXPECT_EQ(m::sign(-0.0f), 1.0f);
    EXPECT_EQ(m::sign(3.5f), 1.0f);
    EXPECT_EQ(m::sign(-2.0f), -1.0f);
    EXPECT_EQ(m::sign(-kDenorm), -1.0f);
    EXPECT_EQ(m::sign(kInf), 1.0f);
    EXPECT_EQ(m::sign(-kInf), -1.0f);
}

struct ApproxCase {
    float a, b;
    bool expected;
    const char* why;
};

class Approximately : public ::testing::TestWithParam<ApproxCase> {};

// The rows fit one rule: the difference must be strictly less than the larger of 1e-6 times the
// bigger magnitude and 8 denormal steps. At a million the tolerance is 1, so 0.5 passes and 2 does
// not. Both orders are tried because the rule is symmetric.
TEST_P(Approximately, MatchesTheRule) {
    const ApproxCase& c = GetParam();
    EXPECT_EQ(m::approximately(c.a, c.b), c.expected) << c.why << ": " << c.a << " vs " << c.b;
    EXPECT_EQ(m::approximately(c.b, c.a), c.expected) << c.why << " (swapped)";
}

// Equal infinities fail since their difference is NaN, and every less-than comparison with NaN is
// false.
INSTANTIATE_TEST_SUITE_P(
    Table, Approximately,
    ::testing::Values(ApproxCase{0, 0, true, "both zero"},
                      ApproxCase{0, -0.0f, true, "zero and minus zero"},
                      ApproxCase{0, kDenorm, true, "one denormal step"},
                      ApproxCase{0, 7 * kDenorm, true, "7 steps, inside 8"},
                      ApproxCase{0, 8 * kDenorm, false, "8 steps is not strictly less"},
                      ApproxCase{0, 1e-40f, false, "tiny but far beyond the absolute floor"},
                      ApproxCase{1e-10f, 2e-10f, false, "tiny values are compared relatively"},
                      ApproxCase{1e-10f, 1e-10f, true, "equal tiny values"},
                      ApproxCase{1, 1.0000001f, true, "one ulp at 1"},
                      ApproxCase{1, 1.0000009f, true, "just inside 1e-6 at 1"},
                      ApproxCase{1, 1.0000011f, false, "just outside 1e-6 at 1"},
                      ApproxCase{1000, 1000.0009f, true, "just inside at 1000"},
                      ApproxCase{1000, 1000.0011f, false, "just outside at 1000"},
                      ApproxCase{1e6f, 1e6f + 0.5f, true, "relative tolerance of 1 at a million"},
                      ApproxCase{1e6f, 1e6f + 2, false, "2 is outside at a million"},
                      ApproxCase{-1e6f, -1e6f - 0.5f, true, "negative large values"},
                      ApproxCase{1e30f, 1.0000005e30f, true, "huge values"},
                      ApproxCase{1, -1, false, "opposite signs"},
                      ApproxCase{0.1f + 0.2f, 0.3f, true, "the classic"},
                      ApproxCase{kInf, kInf, false, "inf - inf is NaN"}));

// The weight is 3t^2 - 2t^3 with t limited to 0..1. For t = 0.25 it is 0.1875 - 0.03125 = 0.15625,
// giving 1.5625 on 0..10; t = 0.75 gives 0.84375, so 18.4375 on 10..20.
TEST(SmoothStep, HermiteWithClampedT) {
    EXPECT_EQ(m::smoothStep(0, 10, 0), 0.0f);
    EXPECT_EQ(m::smoothStep(0, 10, 1), 10.0f);
    EXPECT_NEAR(m::smoothStep(0, 10, 0.5f), 5, 1e-5f);
    EXPECT_NEAR(m::smoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_NEAR(m::smoothStep(10, 20, 0.75f), 18.4375f, 1e-5f);
    EXPECT_EQ(m::smoothStep(0, 10, -1), 0.0f);
    EXPECT_EQ(m::smoothStep(0, 10, 2), 10.0f);
}

}  // namespace
