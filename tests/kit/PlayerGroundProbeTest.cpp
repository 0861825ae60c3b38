// The walker's ground probe: a ball a little thinner than the capsule, dropped from the
// capsule's centre through the feet and groundCheckDistance further. Each case places
// the player where it would rest (or hover) and asks at once, with no physics step, so
// the answer is the probe's alone.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "kit/FPSRigidBodyWalker.h"
#include "kit/KitFixture.h"

namespace {

// The walker's own capsule and probe: 0.4 m by 1.8 m, the probe 0.9 of the radius.
constexpr float kRadius = 0.4f;
constexpr float kHalfHeight = 0.9f;

class PlayerGroundProbeTest : public testing_support::KitFixture {
protected:
    bool groundedAt(engine::Vec3 centre) {
        engine::SceneObject& p = world().createObject("Player");
        p.transform().setPosition(centre);
        const bool grounded = p.addComponent<FPSRigidBodyWalker>().checkGrounded();
        world().destroy(p);
        step();
        return grounded;
    }
};

TEST_F(PlayerGroundProbeTest, GroundIsUnderTheFeetOnlyWithinTheCheckDistance) {
    box("Floor", {0, -1, 0}, {20, 2, 20});
    struct Case {
        const char* what;
        float gap;  // between the capsule's bottom and the floor, metres
        bool grounded;
    };
    const std::vector<Case> cases = {
        {"standing", 0, true},
        {"just within the 0.1 m check distance", 0.09f, true},
        {"just beyond it", 0.11f, false},
        {"half the probe's ball above the floor", 0.18f, false},
        {"high in the air", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(groundedAt({0, kHalfHeight + c.gap, 0}), c.grounded);
    }
}

TEST_F(PlayerGroundProbeTest, SlopesCountAsGroundUpToTheSteepestTheBallStillTouches) {
    // A player resting on a slope touches it with the capsule's lower ball; the thinner
    // probe ball then meets the slope 0.04 / cos(angle) below that, which stays within
    // the check distance up to about 73 degrees.
    struct Case {
        const char* what;
        float angle;  // degrees
        float lift;   // metres above the resting pose
        bool grounded;
    };
    const std::vector<Case> cases = {
        {"flat", 0, 0, true},
        {"a hillside", 30, 0, true},
        {"steeper than a ray under the centre alone would allow", 45, 0, true},
        {"a steep bank", 60, 0, true},
        {"near the steepest", 72, 0, true},
        {"too steep: a wall", 78, 0, false},
        {"a hillside, lifted past the check distance", 45, 0.15f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The slope's top face passes through the origin, falling towards +x.
        const engine::Quat tilt = engine::Quat::euler(0, 0, c.angle);
        const engine::Vec3 normal = tilt * engine::Vec3::up();
        engine::SceneObject& slope = box("Slope", normal * -1.0f, {20, 2, 20});
        slope.transform().setRotation(tilt);
        // The capsule's lower ball rests on the face, its centre 0.5 m below the capsule's.
        const engine::Vec3 ball = normal * kRadius;
        const engine::Vec3 centre = ball + engine::Vec3{0, kHalfHeight - kRadius + c.lift, 0};
        EXPECT_EQ(groundedAt(centre), c.grounded);
        world().destroy(slope);
        step();
    }
}

TEST_F(PlayerGroundProbeTest, ACratesEdgeOrCornerUnderTheFeetIsGround) {
    box("Floor", {0, -1, 0}, {20, 2, 20});
    box("Crate", {0, 0.5f, 0}, {2, 1, 2});  // top at y = 1, edges at x, z = +-1
    struct Case {
        const char* what;
        float beyondX, beyondZ;  // how far the capsule's axis is past the crate's edges
        bool grounded;
    };
    const std::vector<Case> cases = {
        {"on the crate", -0.5f, -0.5f, true},
        {"the axis past one edge: the ball rests on it", 0.25f, -0.5f, true},
        {"the axis past a corner: the ball rests on it", 0.15f, 0.15f, true},
        {"stepped off: the edge is out of the probe's reach", 0.45f, -0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Where the capsule's lower ball rests on the nearest point of the crate's top
        // (or, clear of the crate, where it would be at the crate's height).
        const float ex = std::max(0.0f, c.beyondX), ez = std::max(0.0f, c.beyondZ);
        const float off = ex * ex + ez * ez;
        const float drop = off < kRadius * kRadius ? std::sqrt(kRadius * kRadius - off) : kRadius;
        const engine::Vec3 centre{1 + c.beyondX, 1 + (kHalfHeight - kRadius) + drop, 1 + c.beyondZ};
        EXPECT_EQ(groundedAt(centre), c.grounded);
    }
}

TEST_F(PlayerGroundProbeTest, AWallBesideAPlayerInTheAirIsNotGround) {
    box("Floor", {0, -1, 0}, {20, 2, 20});
    box("Wall", {kRadius + 0.5f, 3, 0}, {1, 6, 4});  // its face touches the capsule
    EXPECT_FALSE(groundedAt({0, 3, 0}));
}

}  // namespace
