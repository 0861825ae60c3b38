// What a stag does each frame: waiting for the first trigger pull, idle, running at the
// player, attacking and dying, by the trigger, its hit count and the distance measured
// at the start of the frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animals/StagFixture.h"
#include "animals/stag_AI.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/HuntEvents.h"
#include "game/gamecontroller.h"
#include "game/mainmenu.h"
#include "kit/FPSPlayer.h"

namespace {

using testing_support::Stag;

constexpr double kFrame = 1.0 / 60.0;
const std::string kIdle = "MG_IDLE";
const std::string kRun = "MR_Run";
const std::string kAttack = "MRG_FireReady_squat";
const std::string kDeath = "death";

class StagBehaviourTest : public testing_support::StagFixture {};

TEST_F(StagBehaviourTest, CreationPutsTheEffectOutAndOverridesTheScenesCountAndSpeed) {
    ASSERT_TRUE(
        loadSceneText(stagScene(50, std::string(kWired) + R"(, "firstshoot": 1, "speed": 9)"))
            .ok());
    const auto* ai = world().find("Stag")->getComponent<stag_AI>();
    EXPECT_FLOAT_EQ(ai->firstshoot, 0);
    EXPECT_FLOAT_EQ(ai->speed, 4);
    ASSERT_TRUE(ai->muzzle);
    EXPECT_FALSE(ai->muzzle->activeSelf());
}

TEST_F(StagBehaviourTest, EachStateHasItsClipEffectMoveAndDamage) {
    // The fixture shows the attack effect before the frame; waiting leaves it alone.
    enum Effect { Off, On, Untouched };
    struct Case {
        const char* state;
        bool isFire;
        float firstshoot;
        float distance;
        const std::string& clip;
        Effect effect;
        bool closes;  // runs at the player this frame
        bool hurts;   // takes hit points from the player this frame
        bool turns;   // faces the player after the frame
    };
    const Case cases[] = {
        {"waiting, the player right there", false, 0, 2, kIdle, Untouched, false, false, false},
        {"waiting, though hit once", false, 1, 30, kIdle, Untouched, false, false, false},
        {"waiting, though hit twice", false, 2, 30, kIdle, Untouched, false, false, false},
        {"idle at the alert distance", true, 0, 35, kIdle, Off, false, false, false},
        {"idle far away", true, 0, 300, kIdle, Off, false, false, false},
        {"running, just inside the alert distance", true, 0, 34.9f, kRun, Off, true, false, true},
        {"running, hit once, from far away", true, 1, 300, kRun, Off, true, false, true},
        {"running, just outside the attack distance", true, 0, 20.01f, kRun, Off, true, false,
         true},
        {"attacking at the attack distance", true, 0, 20, kAttack, On, false, true, true},
        {"attacking, hit once, close", true, 1, 3, kAttack, On, false, true, true},
        {"dying, hit twice, close", true, 2, 3, kDeath, Off, false, false, false},
        {"dying, counted three times far away", true, 3, 300, kDeath, Off, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const Stag s = loadStag(c.distance);
        ASSERT_TRUE(s.ai);
        gamecontroller::isFire = c.isFire;
        s.ai->firstshoot = c.firstshoot;
        step(1, kFrame);
        EXPECT_EQ(s.clip(), c.clip);
        EXPECT_EQ(s.muzzle->activeSelf(), c.effect != Off);
        EXPECT_NEAR(s.ai->distance4, c.distance, 1e-4f);
        const float closed = c.closes ? 4 * static_cast<float>(kFrame) : 0;
        EXPECT_NEAR(s.distance(), c.distance - closed, 1e-4f);
        EXPECT_FLOAT_EQ(s.player->hitPoints, c.hurts ? 100 - 0.003f : 100);
        // It starts facing away from the player (north, the player to the south).
        EXPECT_NEAR(s.object->transform().forward().z, c.turns ? -1 : 1, 1e-4f);
    }
}

TEST_F(StagBehaviourTest, AnAttackTakesItsDamageEveryFrameByTheLevel) {
    struct Case {
        int level;
        float perFrame;
    };
    const Case cases[] = {{1, 0.003f}, {3, 0.003f},  {4, 0.05f},
                          {18, 0.05f}, {-1, 0.003f}, {-2, 0.003f}};
    for (const Case& c : cases) {
        for (const double dt : {1.0 / 60.0, 1.0 / 20.0}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + ", dt " + std::to_string(dt));
            mainmenu::currentlevel = c.level;
            const Stag s = loadStag(10);
            ASSERT_TRUE(s.ai);
            gamecontroller::isFire = true;
            step(10, dt);
            // Per frame, not per second: a slower frame rate loses as much in fewer seconds.
            EXPECT_NEAR(s.player->hitPoints, 100 - 10 * c.perFrame, 1e-4f);
        }
    }
}

// A paused player (the pause, win and fail panels stop time) is not bitten: a frame whose
// game time stands still takes nothing off. Time running again, the bites go on.
TEST_F(StagBehaviourTest, NoBiteLandsWhileTimeStandsStill) {
    mainmenu::currentlevel = 4;
    const Stag s = loadStag(10);
    ASSERT_TRUE(s.ai);
    gamecontroller::isFire = true;
    step(1, kFrame);
    const float before = s.player->hitPoints;
    ASSERT_LT(before, 100) << "in reach and biting";
    engine::Time::setTimeScale(0);
    step(120, kFrame);
    EXPECT_FLOAT_EQ(s.player->hitPoints, before);
    engine::Time::setTimeScale(1);
    step(1, kFrame);
    EXPECT_NEAR(s.player->hitPoints, before - 0.05f, 1e-4f);
}

// The HUD points at whatever bites: every bite says where the stag stands.
TEST_F(StagBehaviourTest, ItsBitesSayWhereItStands) {
    const Stag s = loadStag(10);
    ASSERT_TRUE(s.ai);
    gamecontroller::isFire = true;
    HuntEventReader bites;
    bites.startNow();
    for (int frame = 0; frame < 3; ++frame) {
        step(1, kFrame);
        const std::vector<HuntEvent> seen = bites.take();
        ASSERT_EQ(seen.size(), 1u) << "one bite a frame";
        EXPECT_EQ(seen[0].kind, HuntEvent::Kind::PlayerHurt);
        ASSERT_TRUE(seen[0].hasPosition);
        EXPECT_NEAR((seen[0].position - s.object->transform().position()).magnitude(), 0, 1e-4f);
    }
}

TEST_F(StagBehaviourTest, TheThresholdsSeeTheDistanceFromBeforeTheFramesMove) {
    const Stag s = loadStag(20.05f);
    ASSERT_TRUE(s.ai);
    gamecontroller::isFire = true;
    step(1, kFrame);
    // It ran to within 20 but judged the frame by 20.05: no bite yet.
    EXPECT_LT(s.distance(), 20);
    EXPECT_EQ(s.clip(), kRun);
    EXPECT_FLOAT_EQ(s.player->hitPoints, 100);
    step(1, kFrame);
    EXPECT_EQ(s.clip(), kAttack);
    EXPECT_LT(s.player->hitPoints, 100);
    EXPECT_LT(s.ai->distance4, 20);
}

TEST_F(StagBehaviourTest, ARunningStagStopsAtTheAttackDistanceAndBitesUntilItDies) {
    const Stag s = loadStag(30);
    ASSERT_TRUE(s.ai);
    gamecontroller::isFire = true;
    run(3, kFrame);  // 10 m at 4 m/s is 2.5 s
    EXPECT_EQ(s.clip(), kAttack);
    EXPECT_GT(s.distance(), 20 - 4 * kFrame);
    EXPECT_LE(s.distance(), 20);
    const float before = s.player->hitPoints;
    step(60, kFrame);
    EXPECT_NEAR(s.player->hitPoints, before - 60 * 0.003f, 1e-3f);
    s.ai->firstshoot = 2;
    step(1, kFrame);
    EXPECT_EQ(s.clip(), kDeath);
    EXPECT_FALSE(s.muzzle->activeSelf());
    const float after = s.player->hitPoints;
    step(10, kFrame);
    EXPECT_FLOAT_EQ(s.player->hitPoints, after);
}

TEST_F(StagBehaviourTest, ItRunsAtFourMetresASecondStraightAtThePlayerUphillToo) {
    const Stag s = loadStag(40);
    ASSERT_TRUE(s.ai);
    s.playerObject->transform().setPosition({30, 10, 0});
    gamecontroller::isFire = true;
    s.ai->firstshoot = 1;
    const engine::Vec3 from = s.object->transform().position();
    const float start = s.distance();
    step(30, kFrame);
    EXPECT_NEAR(s.distance(), start - 2, 1e-3f);
    // Along the line from where it stood to the player, climbing as it goes.
    const engine::Vec3 line = (s.playerObject->transform().position() - from).normalized();
    const engine::Vec3 went = s.object->transform().position() - from;
    EXPECT_NEAR((went - line * 2).magnitude(), 0, 1e-3f);
    EXPECT_GT(s.object->transform().position().y, 0);
    EXPECT_NEAR(engine::Vec3::dot(s.object->transform().forward(), line), 1, 1e-4f);
}

TEST_F(StagBehaviourTest, OnlyAHitKeepsAStagChasingAPlayerWhoGetsAway) {
    for (const float hits : {0.0f, 1.0f}) {
        SCOPED_TRACE(hits == 0 ? "never hit" : "hit once");
        const Stag s = loadStag(30);
        ASSERT_TRUE(s.ai);
        gamecontroller::isFire = true;
        s.ai->firstshoot = hits;
        step(10, kFrame);
        ASSERT_EQ(s.clip(), kRun);
        s.playerObject->transform().setPosition({0, 0, -40});
        const float away = s.distance();
        step(10, kFrame);
        EXPECT_EQ(s.clip(), hits == 0 ? kIdle : kRun);
        EXPECT_NEAR(s.distance(), hits == 0 ? away : away - 40 * kFrame, 1e-3f);
    }
}

TEST_F(StagBehaviourTest, BeforeTheFirstTriggerPullNothingAlertsIt) {
    const Stag s = loadStag(1);
    ASSERT_TRUE(s.ai);
    s.ai->firstshoot = 1;
    run(5, kFrame);
    EXPECT_EQ(s.clip(), kIdle);
    EXPECT_FLOAT_EQ(s.player->hitPoints, 100);
    EXPECT_NEAR(s.distance(), 1, 1e-5f);
    gamecontroller::isFire = true;
    step(1, kFrame);
    EXPECT_EQ(s.clip(), kAttack);
}

TEST_F(StagBehaviourTest, AClipAlreadyPlayingIsNotRewound) {
    const Stag s = loadStag(50);
    ASSERT_TRUE(s.ai);
    step(30, kFrame);
    const engine::AnimationState* idle = s.anim->state(kIdle);
    ASSERT_TRUE(idle);
    EXPECT_NEAR(idle->time(), 29 * kFrame, 2 * kFrame);
}

TEST_F(StagBehaviourTest, ADyingStagIsRemovedTwoPointOneSecondsAfterItsFirstDyingFrame) {
    // Even with its health bar not yet empty: the second hit is enough.
    const Stag s = loadStag(10);
    ASSERT_TRUE(s.ai);
    const engine::Ref<engine::SceneObject> body(s.object);
    gamecontroller::isFire = true;
    s.ai->firstshoot = 2;
    step(1, kFrame);
    const double dyingFrom = engine::Time::time();
    // Asked again every frame, the removal is not put off by the later requests.
    run(2.05, kFrame);
    ASSERT_TRUE(body);
    EXPECT_EQ(s.clip(), kDeath);
    while (body && engine::Time::time() < dyingFrom + 2.2) step(1, kFrame);
    EXPECT_FALSE(body);
    EXPECT_NEAR(engine::Time::time(), dyingFrom + 2.1, kFrame);
}

// A win panel left up over a dying stag: the game is paused, the stag asks every frame,
// and still only one removal waits, due as soon as the game goes on.
TEST_F(StagBehaviourTest, ADyingStagLeftPausedKeepsOneRemovalWaiting) {
    const Stag s = loadStag(10);
    ASSERT_TRUE(s.ai);
    const engine::Ref<engine::SceneObject> body(s.object);
    gamecontroller::isFire = true;
    s.ai->firstshoot = 2;
    engine::Time::setTimeScale(0);
    step(600, kFrame);  // ten seconds
    EXPECT_EQ(world().pendingDestroyCount(), 1u);
    ASSERT_TRUE(body);
    engine::Time::setTimeScale(1);
    run(2.2, kFrame);
    EXPECT_FALSE(body);
}

}  // namespace
