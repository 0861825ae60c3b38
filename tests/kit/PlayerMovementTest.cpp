// Walking and looking: the player's capsule on a rigid body, driven by the game's axes
// (the on-screen "move" stick gives an exact deflection), on real physics.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "kit/FPSRigidBodyWalker.h"
#include "kit/KitFixture.h"

namespace {

// The capsule's centre when it stands on the ground at y = 0.
constexpr float kStandingY = 0.9f;

// Each test puts a walker on flat ground, feeds it input and lets frames pass, then reads its
// position, velocity or facing. Where a test loops over cases with a new player each time, it
// destroys the old one and steps before the next is made.
class PlayerMovementTest : public testing_support::KitFixture {
protected:
    PlayerMovementTest() { flatGround(); }

    FPSRigidBodyWalker& player(engine::Vec3 at = {0, kStandingY, 0}) {
        engine::SceneObject& p = world().createObject("Player");
        p.transform().setPosition(at);
        // The eye is the player's first child, which the look test relies on when it takes
        // child(0). It sits 0.9 + 0.7 = 1.6 m above the ground.
        engine::SceneObject& eye = world().createObject("Eye", &p.transform());
        eye.transform().setLocalPosition({0, 0.7f, 0});
        eye.addComponent<engine::Camera>();
        return p.addComponent<FPSRigidBodyWalker>();
    }
    engine::Vec3 at(const FPSRigidBodyWalker& w) const { return w.transform().position(); }
};

TEST_F(PlayerMovementTest, ThePlayerWalksAndRunsAtItsSpeedAtAnyFrameRate) {
    struct Case {
        const char* what;
        double frame;
        bool run;
        float speed;
    };
    const std::vector<Case> cases = {
        {"walking at 60 frames a second", 1.0 / 60, false, 4},
        {"walking at 25 frames a second", 1.0 / 25, false, 4},
        {"running at 60", 1.0 / 60, true, 8},
        {"running at 144", 1.0 / 144, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FPSRigidBodyWalker& w = player();
        run(0.5, c.frame);  // settle on the ground
        input().stick("move", {0, 1});
        if (c.run) input().keyDown(engine::KeyCode::LeftShift);
        run(0.5, c.frame);  // up to speed
        const engine::Vec3 from = at(w);
        // Speed is distance over the game time that really passed, so it does not depend on the
        // frames adding up to exactly 2 s.
        const double t0 = engine::Time::time();
        // Running covers at most 8 * 2.5 = 20 m with the stick held, which is just the distance
        // from the origin to the ground's edge. A longer run or a higher speed needs larger
        // ground.
        run(2, c.frame);
        const float seconds = static_cast<float>(engine::Time::time() - t0);
        EXPECT_NEAR((at(w).z - from.z) / seconds, c.speed, c.speed * 0.03f);
        EXPECT_NEAR(at(w).x, 0, 0.01f);
        EXPECT_NEAR(at(w).y, kStandingY, 0.02f);
        // The input outlives the player, so a stick or key left held would drive the player of the
        // next case.
        input().stick("move", {});
        input().keyUp(engine::KeyCode::LeftShift);
        world().destroy(w.sceneObject());
        step();
    }
}

TEST_F(PlayerMovementTest, ThePlayerCannotWalkThroughRocksOrAnimals) {
    struct Case {
        const char* what;
        float mass;  // 0: a static rock
        bool kinematic;
    };
    const std::vector<Case> cases = {
        {"a rock", 0, false},
        {"an animal moved by its own behaviour", 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& obstacle = box("Obstacle", {0, 1, 3}, {2, 2, 1}, c.mass);
        // The rock has no body, so the lookup gives null and is skipped. The animal's body is made
        // kinematic so that the player's push cannot move it and shift the face it should stop at.
        if (auto* body = obstacle.getComponent<engine::RigidBody>())
            body->isKinematic = c.kinematic;
        FPSRigidBodyWalker& w = player();
        input().stick("move", {0, 1});
        // Three seconds at 4 m/s would carry a free player about 12 m, well past the obstacle, so
        // stopping short means it was blocked.
        run(3);
        // Stopped with the capsule (radius 0.4) against the face at z = 2.5.
        EXPECT_NEAR(at(w).z, 2.1f, 0.05f);
        input().stick("move", {});
        world().destroy(w.sceneObject());
        world().destroy(obstacle);
        step();
    }
}

TEST_F(PlayerMovementTest, APlayerInTheAirFallsOntoTheTerrainAndStandsThere) {
    FPSRigidBodyWalker& w = player({2, 6, -3});
    step();
    EXPECT_FALSE(w.grounded());
    // The capsule's centre falls 6 - 0.9 = 5.1 m, which takes about 1.02 s, so nearly a second is
    // left to come to rest.
    run(2);
    EXPECT_TRUE(w.grounded());
    EXPECT_NEAR(at(w).y, kStandingY, 0.02f);
    EXPECT_NEAR(at(w).x, 2, 0.01f);
    EXPECT_NEAR(w.getComponent<engine::RigidBody>()->velocity().magnitude(), 0, 0.05f);
    // Upright: the body never tips over.
    EXPECT_NEAR(w.transform().up().y, 1, 1e-4f);
}

TEST_F(PlayerMovementTest, SpaceJumpsFromTheGroundAndNotInTheAir) {
    FPSRigidBodyWalker& w = player();
    run(0.5);
    ASSERT_TRUE(w.grounded());
    // The key is down for exactly one frame. Its release is seen in the next step, so a second tap
    // counts as a new press.
    auto tap = [this] {
        input().keyDown(engine::KeyCode::Space);
        step();
        input().keyUp(engine::KeyCode::Space);
    };
    tap();
    float peak = at(w).y;
    for (int i = 0; i < 20; ++i) {
        step();
        peak = std::max(peak, at(w).y);
    }
    // This makes sure that the second tap really happens in the air; from the ground it would be a
    // proper jump and prove nothing.
    ASSERT_GT(at(w).y, kStandingY + 0.5f);
    tap();  // a third of a second up, still rising
    // The flight takes 2 * 4.5 / 9.81 = 0.92 s; a jump kept for the landing would bounce.
    float late = 0;
    // From i = 60 on, about 1.38 s have passed since the first tap, so a single flight of 0.92 s
    // is over. A jump kept for the landing would be near its top at that moment, and late would
    // catch it.
    for (int i = 0; i < 100; ++i) {
        step();
        peak = std::max(peak, at(w).y);
        if (i >= 60) late = std::max(late, at(w).y);
    }
    // 4.5 m/s up against 9.81 m/s^2: 4.5^2 / (2 * 9.81) = 1.03 m, and no more.
    EXPECT_NEAR(peak - kStandingY, 1.03f, 0.06f);
    EXPECT_NEAR(late, kStandingY, 0.02f);
    EXPECT_TRUE(w.grounded());
}

TEST_F(PlayerMovementTest, TheMouseTurnsThePlayerAndTiltsTheCameraWithinLimits) {
    struct Case {
        const char* what;
        engine::Vec2 mouse;  // pixels in one frame; the axes take 0.1 a pixel
        float yaw;           // the player object's, degrees
        float pitch;         // the camera's, degrees, positive down
    };
    // Sensitivity 2: a pixel is 0.2 degrees.
    const std::vector<Case> cases = {
        {"right", {30, 0}, 6, 0},
        {"up a little", {0, 20}, 0, -4},
        {"down a little", {0, -20}, 0, 4},
        {"far up stops at the limit", {0, 1000}, 0, -85},
        {"far down stops at the limit", {0, -1000}, 0, 85},
    };
    // 30 pixels right give 30 * 0.1 * 2 = 6 degrees of yaw, and 20 up give -4 of pitch. 1000
    // pixels would be 200 degrees, so those cases end at the limit of 85 whatever the starting
    // pitch.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FPSRigidBodyWalker& w = player();
        // The walker gets a frame to start before the mouse moves, so the movement falls in a
        // frame of its own.
        step();
        input().mouseDelta(c.mouse);
        step();
        EXPECT_NEAR(w.pitch(), c.pitch, 1e-3f);
        const engine::Transform& eye = *w.transform().child(0);
        // Looking up means the camera's view rises.
        EXPECT_NEAR(eye.forward().y, -std::sin(c.pitch * 3.14159265f / 180), 1e-4f);
        const engine::Vec3 f = w.transform().forward();
        // The angle is measured from +z towards +x, so a turn to the right is positive.
        EXPECT_NEAR(std::atan2(f.x, f.z) * 180 / 3.14159265f, c.yaw, 1e-3f);
        EXPECT_NEAR(f.y, 0, 1e-5f);  // the body only yaws
        world().destroy(w.sceneObject());
        step();
    }
}

TEST_F(PlayerMovementTest, WalkingFollowsWhereThePlayerFaces) {
    FPSRigidBodyWalker& w = player();
    // With the player turned, a forward stick has to give speed along x and none along z; a walker
    // moving along the world's axes would give the opposite.
    w.transform().setEulerAngles({0, 90, 0});  // facing east
    run(0.5);
    input().stick("move", {0, 1});
    run(1);
    const engine::Vec3 v = w.getComponent<engine::RigidBody>()->velocity();
    EXPECT_NEAR(v.x, 4, 0.1f);
    EXPECT_NEAR(v.z, 0, 0.1f);
}

TEST_F(PlayerMovementTest, ThePlayerGetsACapsuleAndAnUprightBodyWhenTheSceneGivesNone) {
    FPSRigidBodyWalker& w = player();
    // No step is run first: the capsule and the body must be there as soon as the walker has been
    // added.
    const auto* capsule = w.getComponent<engine::CapsuleCollider>();
    const auto* body = w.getComponent<engine::RigidBody>();
    ASSERT_TRUE(capsule && body);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(hasAny(body->constraints, engine::RigidBodyConstraints::FreezeRotationX));
    // Yaw is frozen as well, so contacts cannot spin the player; it turns only when its rotation
    // is set.
    EXPECT_TRUE(hasAny(body->constraints, engine::RigidBodyConstraints::FreezeRotationY));
    EXPECT_TRUE(hasAny(body->constraints, engine::RigidBodyConstraints::FreezeRotationZ));
}

TEST_F(PlayerMovementTest, TheWalkerKeepsThePointerOnlyWhileTimeRuns) {
    FPSRigidBodyWalker& w = player();
    struct Case {
        const char* what;
        float timeScale;
        bool enabled;
        bool wantLock;
    };
    // One walker goes through the rows in order, and each row sets both the time scale and the
    // enabled flag. The third row therefore has to drop a lock that was held, and the last puts
    // time back to 1 so that only the switched-off walker can explain the missing lock.
    const std::vector<Case> cases = {
        {"walking", 1, true, true},
        {"slow motion still looks around", 0.25f, true, true},
        {"a panel froze time", 0, true, false},
        {"the walker switched off", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::setTimeScale(c.timeScale);
        w.setEnabled(c.enabled);
        step();
        EXPECT_EQ(rt().input().pointerLockRequested(), c.wantLock);
    }
}

}  // namespace
