// The stag and the kill rules together, through the gun: the hits the rules count are
// what wake, enrage and fell the stag, and in the challenge hunt a stag killed by its
// first hit keeps coming until the rules remove it.

#include <gtest/gtest.h>

#include <string>

#include "animals/StagFixture.h"
#include "animals/stag_AI.h"
#include "engine/anim/Animation.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "game/gamecontroller.h"
#include "game/mainmenu.h"
#include "kit/WeaponBehavior.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The player at the origin with a gun at eye height looking north, and a stag 60 m north
// in the line of fire, a full health bar over it.
constexpr const char* kRange = R"({"name": "range", "objects": [
  {"id": "player", "name": "_First Person Controller", "tag": "Player",
   "components": [{"type": "FPSPlayer"}],
   "children": [{"id": "eye", "name": "Eye", "tag": "MainCamera",
     "transform": {"position": [0, 0.8, 0]},
     "components": [{"type": "Camera"}, {"type": "WeaponBehavior", "fields": {
       "fireRate": 0, "bulletsPerClip": 1000, "bulletsLeft": 1000}}]}]},
  {"id": "stag", "name": "Stag", "tag": "Flesh", "transform": {"position": [0, 0, 60]},
   "components": [
     {"type": "BoxCollider", "fields": {"size": [0.8, 1.6, 1.8], "center": [0, 0.8, 0]}},
     {"type": "RigidBody", "fields": {"useGravity": false}},
     {"type": "Animation", "fields": {"playAutomatically": false, "clips": [
       {"name": "MG_IDLE", "wrapMode": "Loop"}, {"name": "MR_Run", "wrapMode": "Loop"},
       {"name": "MRG_FireReady_squat", "wrapMode": "Loop"}, {"name": "death"}]}},
     {"type": "stag_AI", "fields": {"muzzle": {"ref": "muzzle"}, "player": [{"ref": "player"}],
                                    "playerDamage": {"ref": "player", "component": "FPSPlayer"}}}],
   "children": [
     {"id": "bar", "name": "HealthBar",
      "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 1}}]},
     {"id": "muzzle", "name": "Muzzle", "active": false}]}]})";

class StagHitsTest : public testing_support::StagFixture {
protected:
    StagHitsTest() {
        engine::registerPhysicsTypes();
        if (!rt().service<engine::PhysicsWorld>()) engine::installPhysicsServices(rt());
    }
    void loadRange() {
        const engine::DataResult error = loadSceneText(kRange, "range.json");
        ASSERT_TRUE(error.ok()) << error.text();
        stag_ = world().find("Stag");
        step(1, kFrame);  // the gun starts
    }
    stag_AI& ai() const { return *stag_->getComponent<stag_AI>(); }
    float northOf() const { return stag_->transform().position().z; }
    std::string clip() const {
        auto* anim = stag_->getComponent<engine::Animation>();
        for (const char* c : {"MG_IDLE", "MR_Run", "MRG_FireReady_squat", "death"})
            if (anim->isPlaying(c)) return c;
        return "";
    }
    void shoot() { world().findObjectOfType<WeaponBehavior>()->Fire(); }

    engine::SceneObject* stag_ = nullptr;
};

TEST_F(StagHitsTest, TheFirstHitSetsItRunningFromAfarAndTheSecondFellsIt) {
    loadRange();
    const engine::Ref<engine::SceneObject> body(stag_);
    shoot();
    step(1, kFrame);
    EXPECT_FLOAT_EQ(ai().firstshoot, 1);
    EXPECT_EQ(clip(), "MR_Run");
    run(1, kFrame);
    EXPECT_NEAR(northOf(), 60 - 4 * (61 * kFrame), 0.05f);
    shoot();  // the bar is empty: a kill, counted once more by the rules
    const double killedAt = engine::Time::time();
    step(1, kFrame);
    EXPECT_FLOAT_EQ(ai().firstshoot, 3);
    EXPECT_EQ(clip(), "death");
    const float fellAt = northOf();
    // Its own removal, 2.1 s after it began to die, comes before the rules' 3 s.
    run(2.0, kFrame);
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(northOf(), fellAt);
    run(0.15, kFrame);
    EXPECT_FALSE(body);
    EXPECT_LT(engine::Time::time() - killedAt, 3);
}

TEST_F(StagHitsTest, InTheChallengeHuntAStagKilledAtTheFirstHitKeepsComingUntilRemoved) {
    mainmenu::currentlevel = -1;
    loadRange();
    const engine::Ref<engine::SceneObject> body(stag_);
    shoot();
    const double killedAt = engine::Time::time();
    EXPECT_FLOAT_EQ(ai().firstshoot, 1);
    step(1, kFrame);
    EXPECT_EQ(clip(), "MR_Run");
    const float runningFrom = northOf();
    run(2.9, kFrame);
    ASSERT_TRUE(body);
    EXPECT_EQ(clip(), "MR_Run");
    EXPECT_NEAR(northOf(), runningFrom - 4 * 2.9f, 0.1f);
    while (body && engine::Time::time() < killedAt + 3.2) step(1, kFrame);
    EXPECT_FALSE(body);
    EXPECT_NEAR(engine::Time::time() - killedAt, 3, 2 * kFrame);
}

}  // namespace
