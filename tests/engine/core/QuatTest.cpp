// Quat: Hamilton product, rotating vectors, angleAxis, fromToRotation, slerp,
// rotateTowards, inverse, angle, normalized.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/CoreTestUtil.h"
#include "engine/core/Quat.h"

using coretest::isUnit;
using coretest::sameRotation;
using coretest::vecNear;
using engine::Quat;
using engine::Vec3;

namespace {

// Checks quaternion arithmetic and the rotations built from it, mostly against results that can be
// worked out by hand. The product and the rotation of vectors come first, since later tests judge
// other operations by rotating vectors or by comparing with euler and angleAxis. Because q and -q
// are the same rotation, results are usually compared with sameRotation, and component equality is
// kept for cases where one exact quaternion is required. Angles are in degrees throughout.
const float kS = std::sqrt(0.5f);  // sin 45 = cos 45
// sin 60 = cos 30.
const float kS60 = std::sqrt(3.0f) / 2.0f;

// The constructor takes x, y, z, w with the real part last, so i * i = -1 appears as (0, 0, 0,
// -1). The order of the factors matters: j * i is minus k.
TEST(QuatProduct, IsHamilton) {
    Quat i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
    EXPECT_EQ(i * j, k);
    EXPECT_EQ(j * k, i);
    EXPECT_EQ(k * i, j);
    EXPECT_EQ(j * i, Quat(0, 0, -1, 0));
    EXPECT_EQ(i * i, Quat(0, 0, 0, -1));
    // The product does not normalise, so non-unit input comes through with its components
    // unchanged.
    EXPECT_EQ(Quat::identity() * Quat(1, 2, 3, 4), Quat(1, 2, 3, 4));
    // (1 + 2i + 3j + 4k)(5 + 6i + 7j + 8k), worked by hand.
    EXPECT_EQ(Quat(2, 3, 4, 1) * Quat(6, 7, 8, 5), Quat(12, 30, 24, -60));
}

// A parent rotation therefore goes on the left of a child's; swapping the operands gives another
// rotation, as the two forward results below show.
TEST(QuatProduct, AppliesTheRightOperandFirst) {
    Quat a = Quat::euler(0, 90, 0), b = Quat::euler(90, 0, 0);
    Vec3 v(0.2f, 0.7f, -0.4f);
    EXPECT_TRUE(vecNear((a * b) * v, a * (b * v)));
    // b first: forward -> down, then a (about y) leaves down alone.
    EXPECT_TRUE(vecNear((a * b) * Vec3::forward(), Vec3::down()));
    // a first: forward -> right, then b (about x) leaves right alone.
    EXPECT_TRUE(vecNear((b * a) * Vec3::forward(), Vec3::right()));
}

struct RotCase {
    Vec3 euler;
    Vec3 in;
    Vec3 out;
};

void PrintTo(const RotCase& c, std::ostream* os) {
    *os << "euler" << coretest::str(c.euler) << " * " << coretest::str(c.in) << " -> "
        << coretest::str(c.out);
}

// Takes its rows from the table below; the single tests of the same name check properties that
// need no table.
class QuatRotatesVector : public ::testing::TestWithParam<RotCase> {};

TEST_P(QuatRotatesVector, AsWorkedByHand) {
    const RotCase& c = GetParam();
    EXPECT_TRUE(vecNear(Quat::euler(c.euler) * c.in, c.out, 1e-5f));
}

// The last row for {0, 90, 90} shows the order: the z turn takes +y to -x, and the y turn then
// takes -x to +z. Applying y first would leave +y alone and end at -x.
INSTANTIATE_TEST_SUITE_P(
    Table, QuatRotatesVector,
    ::testing::Values(
        // A positive turn about +y takes +z towards +x (heading clockwise from above).
        RotCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}}, RotCase{{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        RotCase{{0, 90, 0}, {0, 1, 0}, {0, 1, 0}}, RotCase{{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        RotCase{{0, 180, 0}, {0, 0, 1}, {0, 0, -1}}, RotCase{{0, 45, 0}, {1, 0, 0}, {kS, 0, -kS}},
        // About +x, +y turns towards +z and +z towards -y (a positive x pitches down).
        RotCase{{90, 0, 0}, {0, 1, 0}, {0, 0, 1}}, RotCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        RotCase{{30, 0, 0}, {0, 1, 0}, {0, kS60, 0.5f}},
        // About +z, +x turns towards +y.
        RotCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}}, RotCase{{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        RotCase{{0, 0, 60}, {1, 0, 0}, {0.5f, kS60, 0}},
        // Combined: z first, then x, then y.
        RotCase{{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, RotCase{{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
        RotCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}}, RotCase{{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},
        // A general vector: Ry(90) (x, y, z) = (z, y, -x).
        RotCase{{0, 90, 0}, {1, 2, 3}, {3, 2, -1}}, RotCase{{0, 0, 0}, {1, 2, 3}, {1, 2, 3}}));

// The lengths are whole numbers: 9 + 16 + 144 = 169, so the magnitude is 13 before and after.
TEST(QuatRotatesVector, KeepsLength) {
    Quat q = Quat::euler(12, 34, 56);
    Vec3 v(3, -4, 12);
    EXPECT_NEAR((q * v).magnitude(), 13.0f, 1e-4f);
}

// Doubling all components doubles the length, and the plain product q v q* would then scale the
// vector by 4, giving (4, 0, 0). The result must still be (1, 0, 0).
TEST(QuatRotatesVector, NonUnitQuaternionStillOnlyRotates) {
    Quat q = Quat::euler(0, 90, 0);
    Quat big(2 * q.x, 2 * q.y, 2 * q.z, 2 * q.w);
    EXPECT_TRUE(vecNear(big * Vec3(0, 0, 1), Vec3(1, 0, 0)));
}

// axes() has to agree with rotating the three unit vectors one by one, and also for a quaternion
// that is not unit length, such as (1, 2, 3, 4).
TEST(QuatRotatesVector, AxesAreTheRotatedUnitVectors) {
    for (const Quat q : {Quat::euler(10, 20, 30), Quat::euler(-80, 170, 5), Quat(1, 2, 3, 4)}) {
        const Quat::Axes a = q.axes();
        const Vec3 want[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
        const Vec3 got[3] = {a.x, a.y, a.z};
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-6f);
    }
}

TEST(AngleAxis, MatchesHandValues) {
    EXPECT_TRUE(vecNear(Quat::angleAxis(60, Vec3::forward()) * Vec3::right(), {0.5f, kS60, 0}));
    // 120 degrees about the (1, 1, 1) diagonal cycles x -> y -> z.
    EXPECT_TRUE(vecNear(Quat::angleAxis(120, {1, 1, 1}) * Vec3::right(), Vec3::up()));
    EXPECT_TRUE(vecNear(Quat::angleAxis(120, {1, 1, 1}) * Vec3::up(), Vec3::forward()));
    // The components hold half the angle: a 90 degree turn about y is (0, sin 45, 0, cos 45).
    Quat q = Quat::angleAxis(90, Vec3::up());
    EXPECT_NEAR(q.x, 0, 1e-7f);
    EXPECT_NEAR(q.y, kS, 1e-7f);
    EXPECT_NEAR(q.z, 0, 1e-7f);
    EXPECT_NEAR(q.w, kS, 1e-7f);
}

// Only the direction of the axis counts. Without normalising it, the sine part would grow with its
// length, 13 for the second axis, and the result would not be a unit quaternion.
TEST(AngleAxis, AxisNeedNotBeUnit) {
    EXPECT_TRUE(sameRotation(Quat::angleAxis(90, {0, 2, 0}), Quat::angleAxis(90, Vec3::up())));
    EXPECT_TRUE(isUnit(Quat::angleAxis(33, {3, -4, 12})));
}

// A zero axis has no direction to normalise, so the angle is ignored and no NaN may appear.
TEST(AngleAxis, ZeroAxisGivesIdentity) {
    EXPECT_EQ(Quat::angleAxis(90, Vec3::zero()), Quat::identity());
}

// These need sameRotation. A turn of 360 has a half angle of 180 and gives w = -1, not the
// identity's 1; likewise -90 and 270 give quaternions of opposite sign.
TEST(AngleAxis, FullTurnIsIdentityRotation) {
    EXPECT_TRUE(sameRotation(Quat::angleAxis(360, Vec3::up()), Quat::identity()));
    EXPECT_TRUE(sameRotation(Quat::angleAxis(-90, Vec3::up()), Quat::angleAxis(270, Vec3::up())));
}

TEST(FromToRotation, TakesFromOntoTo) {
    EXPECT_TRUE(
        sameRotation(Quat::fromToRotation(Vec3::forward(), Vec3::right()), Quat::euler(0, 90, 0)));
    EXPECT_TRUE(sameRotation(Quat::fromToRotation(Vec3::right(), Vec3::up()),
                             Quat::angleAxis(90, Vec3::forward())));
    // Only directions matter, so lengths 5 and 3 give the same turn as unit vectors.
    EXPECT_TRUE(sameRotation(Quat::fromToRotation({0, 0, 5}, {3, 0, 0}), Quat::euler(0, 90, 0)));
    // The last pair points almost exactly opposite ways, where the cross product of the directions
    // is close to zero and the axis is most sensitive to rounding.
    const Vec3 pairs[][2] = {
        {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, -1, 0}, {1, 1, 1}}, {{4, 0, -1}, {-4, 0.1f, 1}}};
    for (const auto& p : pairs) {
        Quat q = Quat::fromToRotation(p[0], p[1]);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(vecNear(q * p[0].normalized(), p[1].normalized()));
        // Shortest: the rotation angle equals the angle between the directions.
        EXPECT_NEAR(Quat::angle(Quat::identity(), q), Vec3::angle(p[0], p[1]), 1e-3f);
    }
}

TEST(FromToRotation, SameDirectionIsIdentity) {
    EXPECT_TRUE(sameRotation(Quat::fromToRotation({1, 2, 3}, {2, 4, 6}), Quat::identity()));
}

// Opposite vectors have a zero cross product, so it cannot supply the axis and any perpendicular
// one would do. For horizontal directions the choice is fixed to up, which keeps an about-turn
// level.
TEST(FromToRotation, OppositeDirectionsGiveAHalfTurn) {
    Quat q = Quat::fromToRotation(Vec3::forward(), Vec3::back());
    EXPECT_TRUE(vecNear(q * Vec3::forward(), Vec3::back()));
    // A horizontal about-turn turns about up.
    EXPECT_TRUE(sameRotation(q, Quat::angleAxis(180, Vec3::up())));
    // Up cannot be the axis for turning up itself over, since that would leave it in place, so
    // another perpendicular axis is needed here.
    Quat down = Quat::fromToRotation(Vec3::up(), Vec3::down());
    EXPECT_TRUE(isUnit(down));
    EXPECT_TRUE(vecNear(down * Vec3::up(), Vec3::down()));
    Vec3 d(1, -2, 0.5f);
    EXPECT_TRUE(vecNear(Quat::fromToRotation(d, -d) * d, -d, 1e-5f));
}

// Either argument may be the zero vector, and both cases are checked because each is normalised on
// its own account.
TEST(FromToRotation, ZeroDirectionGivesIdentity) {
    EXPECT_EQ(Quat::fromToRotation(Vec3::zero(), Vec3::up()), Quat::identity());
    EXPECT_EQ(Quat::fromToRotation(Vec3::up(), Vec3::zero()), Quat::identity());
}

// Equal angles on both sides of the midpoint do not prove it lies on the direct path, so each half
// is also compared with half of the whole angle.
TEST(Slerp, EndpointsAndMidpoint) {
    Quat a = Quat::euler(10, 20, 30), b = Quat::euler(-40, 100, 5);
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 0), a));
    EXPECT_TRUE(sameRotation(Quat::slerp(a, b, 1), b));
    Quat id = Quat::identity(), turn = Quat::euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(Quat::slerp(id, turn, 0.5f), Quat::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(Quat::slerp(id, turn, 0.25f), Quat::euler(0, 22.5f, 0)));
    Quat mid = Quat::slerp(a, b, 0.5f);
    EXPECT_TRUE(isUnit(mid));
    EXPECT_NEAR(Quat::angle(a, mid), Quat::angle(mid, b), 1e-3f);
    EXPECT_NEAR(Quat::angle(a, mid), Quat::angle(a, b) / 2, 1e-3f);
}

// Values of t outside 0..1 stop at the ends; slerpUnclamped is the one that goes on past them.
TEST(Slerp, ClampsT) {
    Quat id = Quat::identity(), turn = Quat::euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(Quat::slerp(id, turn, -1), id));
    EXPECT_TRUE(sameRotation(Quat::slerp(id, turn, 2), turn));
}

TEST(Slerp, UnclampedExtrapolates) {
    Quat id = Quat::identity(), turn = Quat::euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(Quat::slerpUnclamped(id, turn, 2), Quat::euler(0, 180, 0)));
    EXPECT_TRUE(sameRotation(Quat::slerpUnclamped(id, turn, -0.5f), Quat::euler(0, -45, 0)));
    EXPECT_TRUE(sameRotation(Quat::slerpUnclamped(id, turn, 0.5f), Quat::euler(0, 45, 0)));
}

TEST(Slerp, TakesTheShortestArc) {
    // -q is the same rotation as q; the interpolation must not go the long way.
    Quat turn = Quat::euler(0, 90, 0);
    // The dot product with the identity is negative here, so one side has to change sign before
    // blending. Otherwise halfway would be at heading -135 instead of 45.
    Quat negated(-turn.x, -turn.y, -turn.z, -turn.w);
    EXPECT_TRUE(sameRotation(Quat::slerp(Quat::identity(), negated, 0.5f), Quat::euler(0, 45, 0)));
    // From heading 10 to heading 350 passes through 0, not 180.
    EXPECT_TRUE(sameRotation(Quat::slerp(Quat::euler(0, 10, 0), Quat::euler(0, 350, 0), 0.5f),
                             Quat::identity()));
}

// The usual slerp weights divide by the sine of the angle between the two, which is nearly 0 for b
// and 0 for equal inputs. The results must stay free of NaN and still be halfway.
TEST(Slerp, TinyAngles) {
    Quat b = Quat::euler(0, 0.001f, 0);
    EXPECT_TRUE(
        sameRotation(Quat::slerp(Quat::identity(), b, 0.5f), Quat::euler(0, 0.0005f, 0), 1e-5));
    Quat q = Quat::euler(5, 6, 7);
    EXPECT_TRUE(sameRotation(Quat::slerp(q, q, 0.3f), q, 1e-5));
}

TEST(RotateTowards, StepsByAtMostMaxDegrees) {
    Quat id = Quat::identity(), turn = Quat::euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(Quat::rotateTowards(id, turn, 30), Quat::euler(0, 30, 0)));
    // When the step covers the whole angle the target itself is returned, so exact equality holds.
    EXPECT_EQ(Quat::rotateTowards(id, turn, 100), turn);
    EXPECT_TRUE(sameRotation(Quat::rotateTowards(id, turn, 0), id));
    // The angle left is zero here, so a step fraction of 5 / 0 must not be used.
    EXPECT_EQ(Quat::rotateTowards(turn, turn, 5), turn);
}

// Both orders are tried because the product is not commutative; an inverse has to cancel from the
// left and from the right.
TEST(Inverse, UndoesTheRotation) {
    const Quat qs[] = {Quat::euler(0, 90, 0), Quat::euler(10, 20, 30), Quat::euler(-80, 200, 45)};
    for (Quat q : qs) {
        EXPECT_TRUE(sameRotation(q * Quat::inverse(q), Quat::identity(), 1e-4));
        EXPECT_TRUE(sameRotation(Quat::inverse(q) * q, Quat::identity(), 1e-4));
        Vec3 v(1, -2, 3);
        EXPECT_TRUE(vecNear(Quat::inverse(q) * (q * v), v, 1e-5f));
    }
    // The turn took +z to +x, so undoing it takes +x back to +z.
    EXPECT_TRUE(vecNear(Quat::inverse(Quat::euler(0, 90, 0)) * Vec3::right(), Vec3::forward()));
}

// The result is unit length even for input of length 2. Dividing the conjugate by the squared
// length, the algebraic inverse, would give length 0.5 and fail here.
TEST(Inverse, IsTheConjugateOfTheNormalisedQuaternion) {
    Quat q = Quat::euler(10, 20, 30);
    Quat inv = Quat::inverse(q);
    EXPECT_NEAR(inv.x, -q.x, 1e-7f);
    EXPECT_NEAR(inv.y, -q.y, 1e-7f);
    EXPECT_NEAR(inv.z, -q.z, 1e-7f);
    EXPECT_NEAR(inv.w, q.w, 1e-7f);
    Quat big(2 * q.x, 2 * q.y, 2 * q.z, 2 * q.w);
    EXPECT_TRUE(isUnit(Quat::inverse(big)));
    EXPECT_TRUE(sameRotation(Quat::inverse(big), inv));
}

// The angle is that of the shortest turn, from 0 to 180: headings 10 and 350 are 20 apart, and a
// turn of 270 counts as 90. For the smallest case the half angle has a cosine of about 1 - 4e-9,
// which float stores as 1, so an acos of it would return 0.
TEST(QuatAngle, BetweenRotations) {
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(0, 90, 0)), 90, 1e-4f);
    EXPECT_NEAR(Quat::angle(Quat::euler(0, 10, 0), Quat::euler(0, 350, 0)), 20, 1e-3f);
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(180, 0, 0)), 180, 1e-4f);
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(0, 270, 0)), 90, 1e-4f);
    Quat q = Quat::euler(10, 20, 30);
    EXPECT_EQ(Quat::angle(q, q), 0.0f);
    // The dot product of q and -q is -1, so its sign has to be dropped or the angle would come out
    // as 360.
    EXPECT_NEAR(Quat::angle(q, Quat(-q.x, -q.y, -q.z, -q.w)), 0, 1e-6f);
    Quat r = Quat::euler(-50, 5, 60);
    EXPECT_NEAR(Quat::angle(q, r), Quat::angle(r, q), 1e-5f);
    // Small angles are not lost to acos rounding.
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(0, 0.01f, 0)), 0.01f, 1e-5f);
}

// Four ones have length 2, so each component becomes 0.5. The zero quaternion has no length to
// divide by and turns into the identity, which keeps later rotations usable.
TEST(QuatNormalized, Length) {
    Quat n = Quat(1, 1, 1, 1).normalized();
    EXPECT_NEAR(n.x, 0.5f, 1e-7f);
    EXPECT_NEAR(n.w, 0.5f, 1e-7f);
    EXPECT_EQ(Quat(0, 0, 0, 2).normalized(), Quat::identity());
    EXPECT_EQ(Quat(0, 0, 0, 0).normalized(), Quat::identity());
}

// A default quaternion is the identity and not all zeros, so an unset rotation leaves vectors
// alone. The dot product covers all four components: 5 + 12 + 21 + 32 = 70.
TEST(QuatDefaults, IdentityAndDot) {
    EXPECT_EQ(Quat(), Quat::identity());
    EXPECT_EQ(Quat::dot(Quat(1, 2, 3, 4), Quat(5, 6, 7, 8)), 70.0f);
    // The tolerance of 0 asks for the identity to return the vector without any rounding.
    EXPECT_TRUE(vecNear(Quat::identity() * Vec3(1, 2, 3), {1, 2, 3}, 0));
}

}  // namespace
