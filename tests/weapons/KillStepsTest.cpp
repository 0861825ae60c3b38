// What a kill does, in the order the game relies on: the target frozen, felled and
// removed, the kill counted and paid for at once, and the win test two seconds later.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/PrefKeys.h"
#include "weapons/HuntFixture.h"
#include "weapons/KillEnemey.h"

namespace {

using testing_support::Target;
using testing_support::TargetPlan;
using Kind = ShotTargetKind;

class KillStepsTest : public testing_support::HuntFixture {
protected:
    // A stag with half a bar left: the next hit kills it.
    Target woundedStag() {
        TargetPlan plan;
        plan.kinds = {Kind::Stag};
        plan.bar = 0.5f;
        plan.animation = true;
        plan.muzzle = true;
        return target(plan);
    }
};

TEST_F(KillStepsTest, AKilledStagIsFrozenFelledAndSilenced) {
    const Target t = woundedStag();
    shoot();
    EXPECT_TRUE(t.body->isKinematic);
    EXPECT_EQ(t.body->constraints, engine::RigidBodyConstraints::FreezeAll);
    auto* anim = t.object->getComponent<engine::Animation>();
    EXPECT_TRUE(anim->isPlaying("death"));
    EXPECT_FALSE(anim->isPlaying("MG_IDLE"));
    EXPECT_FALSE(t.muzzle->activeSelf());
    EXPECT_FALSE(t.box->enabled());
}

TEST_F(KillStepsTest, AKillIsCountedAndPaidForAtOnce) {
    engine::Prefs::setInt(prefkeys::kTotalPoints, 1000);
    gamecontroller::total_ = 3;
    WeaponBehavior::DieCount = 4;
    woundedStag();
    shoot();
    // Before any frame: the points must be stored even if the game ends right now.
    EXPECT_EQ(engine::Prefs::getInt(prefkeys::kTotalPoints), 1250);
    EXPECT_EQ(gun().killed_, 250);
    EXPECT_EQ(gun().Add, 1);
    EXPECT_EQ(gun().counter, 1);
    EXPECT_EQ(WeaponBehavior::DieCount, 5);
    EXPECT_EQ(gamecontroller::total_, 2);
    step();
    EXPECT_EQ(bonus().triggerCount("isDie"), 1);
}

TEST_F(KillStepsTest, AKilledTargetIsRemovedThreeSecondsLater) {
    const Target t = woundedStag();
    const engine::Ref<engine::SceneObject> body(t.object);
    const double killedAt = engine::Time::time();
    shoot();
    runUntil(killedAt, 2.95);
    EXPECT_TRUE(body);
    runUntil(killedAt, 3.05);
    EXPECT_FALSE(body);
}

TEST_F(KillStepsTest, RaysPassThroughAKilledTarget) {
    const Target t = woundedStag();
    engine::SceneObject& rock = world().createObject("Rock");
    rock.transform().setPosition({0, 0, 20});
    auto& rockBox = rock.addComponent<engine::BoxCollider>();
    ASSERT_EQ(inSights(), t.box);
    shoot();
    EXPECT_EQ(inSights(), &rockBox);
}

TEST_F(KillStepsTest, AHitOnAnotherColliderOfTheDeadTargetKillsItAgain) {
    engine::Prefs::setInt(prefkeys::kTotalPoints, 0);
    gamecontroller::total_ = 5;
    TargetPlan plan;
    plan.kinds = {Kind::Stag};
    plan.bar = 0.5f;
    plan.muzzle = true;
    plan.animation = true;
    plan.innerSphere = true;
    const Target t = target(plan);
    shoot();
    ASSERT_EQ(inSights(), t.object->getComponent<engine::SphereCollider>());
    shoot();
    EXPECT_EQ(WeaponBehavior::DieCount, 2);
    EXPECT_EQ(gun().killed_, 500);
    EXPECT_EQ(gun().Add, 2);
    EXPECT_EQ(engine::Prefs::getInt(prefkeys::kTotalPoints), 500);
    EXPECT_EQ(gamecontroller::total_, 3);
    EXPECT_FLOAT_EQ(t.of(Kind::Stag)->firstshoot, 4);  // a hit and a kill, twice
}

TEST_F(KillStepsTest, TheLevelIsWonTwoSecondsAfterTheKillThatLeavesNoTarget) {
    struct Case {
        const char* what;
        int targetsLeft;  // before the kill
        bool failed;
        bool won;
    };
    const std::vector<Case> cases = {
        {"the last target", 1, false, true},
        {"a kill beyond the level's quota", 0, false, true},
        {"one more to go", 2, false, false},
        // The win test does not look at the player's death.
        {"the last target, the player already dead", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gamecontroller::total_ = c.targetsLeft;
        level().iswin = false;
        level().isLevelFail = c.failed;
        woundedStag();
        const double killedAt = engine::Time::time();
        shoot();
        runUntil(killedAt, 1.95);
        EXPECT_FALSE(level().iswin);
        runUntil(killedAt, 2.05);
        EXPECT_EQ(level().iswin, c.won);
        run(1.1);  // the body is gone before the next row
    }
}

TEST_F(KillStepsTest, FromTheTriggerToTheWinOfTheLevel) {
    gamecontroller::total_ = 1;
    gamecontroller::isFire = false;
    TargetPlan plan;
    plan.kinds = {Kind::Stag};
    plan.muzzle = true;
    plan.animation = true;
    const Target t = target(plan);
    // Two frames of a held trigger: two shots at a gun with no wait between them.
    input().pointerDown(0);
    step();
    EXPECT_TRUE(gamecontroller::isFire);
    EXPECT_FLOAT_EQ(t.bar->value(), 0.5f);
    step();
    input().pointerUp(0);
    const double killedAt = engine::Time::time();
    EXPECT_EQ(WeaponBehavior::DieCount, 1);
    EXPECT_EQ(gamecontroller::total_, 0);
    runUntil(killedAt, 2.05);
    EXPECT_TRUE(level().iswin);
}

TEST_F(KillStepsTest, TheKillLabelReadsKillColonZeroWhateverHappens) {
    engine::SceneObject& label = world().createObject("KillLabel");
    auto& text = label.addComponent<engine::ui::Text>();
    label.addComponent<KillEnemey>();
    step();
    EXPECT_EQ(text.text, "Kill :0");
    woundedStag();
    shoot();
    step();
    EXPECT_EQ(text.text, "Kill :0");
}

TEST_F(KillStepsTest, SceneFilesSetTheHitCountAndMuzzleOfEachKind) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [
      {"id": "m", "name": "Flash"},
      {"id": "p", "name": "Player", "components": [{"type": "FPSPlayer"}]},
      {"name": "Stag", "components": [{"type": "Animation"},
        {"type": "stag_AI", "fields": {"muzzle": {"ref": "m"}, "player": [{"ref": "p"}],
                                       "playerDamage": {"ref": "p"}}}]},
      {"name": "Tank", "components": [
        {"type": "TankCOntroller", "fields": {"firstshoot": 7}}]}]})")
                    .ok());
    const engine::SceneObject* stag = world().find("Stag");
    const engine::SceneObject* tank = world().find("Tank");
    ASSERT_TRUE(stag && tank);
    // The stag puts its effect out and zeroes its own count when it is created, so only its
    // muzzle shows what the scene set.
    const auto* s = stag->getComponent<ShotTarget>();
    ASSERT_TRUE(s->muzzle);
    EXPECT_EQ(s->muzzle->name(), "Flash");
    EXPECT_FLOAT_EQ(tank->getComponent<ShotTarget>()->firstshoot, 7);
}

}  // namespace
