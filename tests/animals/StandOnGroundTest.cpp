// StandOnGround: an animal's kinematic body put on the ground of the landscape on show
// after its behaviour moved it, falling onto it as a body under gravity would.

#include <gtest/gtest.h>

#include "animals/AnimalsModule.h"
#include "animals/StandOnGround.h"
#include "common/SimFixture.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Terrain.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

constexpr float kGroundY = 5;  // a flat landscape: 10 m high terrain at half height
constexpr float kG = 9.81f;

class StandOnGroundTest : public testing_support::SimFixture {
protected:
    StandOnGroundTest() {
        registerAnimalsTypes();
        engine::registerPhysicsTypes();
        if (!rt().service<engine::PhysicsWorld>()) engine::installPhysicsServices(rt());
    }

    engine::Terrain& landscape(float groundY) {
        engine::SceneObject& o = world().createObject("Terrain");
        o.setActive(false);
        o.transform().setPosition({-50, groundY - kGroundY, -50});
        auto& t = o.addComponent<engine::Terrain>();
        t.resolution = 33;
        t.size = {100, 2 * kGroundY, 100};
        t.amplitude = 0;
        t.baseHeight = 0.5f;
        o.setActive(true);
        return t;
    }

    engine::Transform& animal(float y) {
        engine::SceneObject& o = world().createObject("Stag");
        o.transform().setPosition({3, y, 4});
        o.addComponent<StandOnGround>();
        return o.transform();
    }
};

// The fall is the closed form g t^2 / 2 from rest, at any frame time, until the ground.
class StandOnGroundFall : public StandOnGroundTest, public ::testing::WithParamInterface<double> {};

TEST_P(StandOnGroundFall, AboveTheGroundItFallsAsABodyUnderGravityWould) {
    const double dt = GetParam();
    landscape(kGroundY);
    engine::Transform& stag = animal(kGroundY + 4.2f);
    const auto& stand = *stag.getComponent<StandOnGround>();
    const int frames = static_cast<int>(0.5 / dt + 0.5);
    step(frames, dt);
    const float t = static_cast<float>(frames * dt);
    EXPECT_NEAR(stag.position().y, kGroundY + 4.2f - 0.5f * kG * t * t, 1e-3f);
    EXPECT_NEAR(stand.fallSpeed(), kG * t, 1e-3f);
    step(frames * 2, dt);  // 1.5 s in all: a fall of 4.2 m takes 0.93 s
    EXPECT_FLOAT_EQ(stag.position().y, kGroundY) << "it lands on the ground, not in it";
    EXPECT_EQ(stand.fallSpeed(), 0);
    EXPECT_FLOAT_EQ(stag.position().x, 3);
    EXPECT_FLOAT_EQ(stag.position().z, 4);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, StandOnGroundFall,
                         ::testing::Values(1.0 / 60, 1.0 / 30, 0.05));

TEST_F(StandOnGroundTest, BelowTheGroundItStandsOnItAtOnce) {
    landscape(kGroundY);
    engine::Transform& stag = animal(kGroundY - 2);
    step();
    EXPECT_FLOAT_EQ(stag.position().y, kGroundY);
}

TEST_F(StandOnGroundTest, APausedGameMovesNothing) {
    landscape(kGroundY);
    engine::Transform& stag = animal(kGroundY + 3);
    engine::Time::setTimeScale(0);
    step(10);
    EXPECT_FLOAT_EQ(stag.position().y, kGroundY + 3);
    engine::Time::setTimeScale(1);
}

// The hunting scene shows one of several landscapes; the one on show is the ground.
TEST_F(StandOnGroundTest, ItStandsOnTheLandscapeOnShowWhenAnotherIsPutOnShow) {
    engine::Terrain& first = landscape(kGroundY);
    engine::Transform& stag = animal(kGroundY - 1);
    step();
    ASSERT_FLOAT_EQ(stag.position().y, kGroundY);
    first.sceneObject().setActive(false);
    landscape(kGroundY + 2);
    step();
    EXPECT_FLOAT_EQ(stag.position().y, kGroundY + 2);
}

TEST_F(StandOnGroundTest, WithNoLandscapeItStaysWhereItIs) {
    engine::Transform& stag = animal(7);
    step(30);
    EXPECT_FLOAT_EQ(stag.position().y, 7);
}

}  // namespace
