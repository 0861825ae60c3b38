// The shooter kit's player health and the guns' kill counters.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/scene/Time.h"
#include "kit/FPSPlayer.h"
#include "kit/KitModule.h"
#include "kit/PlayerRules.h"
#include "kit/WeaponBehavior.h"

namespace {

// Runs the kit without physics or axes: damage is applied by direct calls, and step() lets
// components start and delays run out.
class KitTest : public testing_support::SimFixture {
protected:
    struct Blow {
        float amount;
        std::optional<engine::Vec3> from;
        float hitPointsAfter;  // what the player had left when the rules were told
    };
    struct DeathCounter : PlayerRules {
        int& deaths;
        std::vector<Blow>& blows;
        DeathCounter(int& d, std::vector<Blow>& b) : deaths(d), blows(b) {}
        void killed(FPSPlayer&) override { ++deaths; }
        // The hit points are copied during the call, which lets a test see whether the rules are
        // told before or after the damage is taken off.
        void damaged(FPSPlayer& p, float amount, std::optional<engine::Vec3> from) override {
            blows.push_back({amount, from, p.hitPoints});
        }
    };

    KitTest() {
        registerKitTypes();
        // The references are valid here because deaths and blows, though declared further down,
        // are initialised before the constructor's body runs.
        rt().addService<PlayerRules>(std::make_unique<DeathCounter>(deaths, blows));
    }

    FPSPlayer& makePlayer() {
        FPSPlayer& p = world().createObject("Player").addComponent<FPSPlayer>();
        // One frame lets the component start, so the values a test sets afterwards are not touched
        // by its start.
        step();
        return p;
    }

    int deaths = 0;
    std::vector<Blow> blows;
};

TEST_F(KitTest, DamageLowersHealthAndOnlyTheBlowThatTakesItBelowOneKills) {
    struct Case {
        const char* what;
        float hitPoints;
        float damage;
        float wantHitPoints;
        int wantDeaths;
    };
    // The limit is 1, not 0: 1.5 - 0.5 = 1 lives, while 10 - 9.5 = 0.5 dies. Health is not
    // clamped, so 20 - 500 gives -480. A player already below 1 is left as it is, even by a
    // negative amount that would otherwise raise 0.5 to 50.5.
    const std::vector<Case> cases = {
        {"a graze", 100, 30, 70, 0},
        {"down to exactly 1 is still alive", 1.5f, 0.5f, 1, 0},
        {"the last blow", 10, 9.5f, 0.5f, 1},
        {"far past zero", 20, 500, -480, 1},
        // The dead take no more damage and do not die again.
        {"already down", 0.5f, 10, 0.5f, 0},
        {"a healing amount below 1 is refused too", 0.5f, -50, 0.5f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Players of earlier cases stay in the world, but their deaths were reported within that
        // case's six frames, so the count can start again from zero.
        deaths = 0;
        FPSPlayer& p = makePlayer();
        p.hitPoints = k.hitPoints;
        p.ApplyDamage(k.damage);
        EXPECT_FLOAT_EQ(p.hitPoints, k.wantHitPoints);
        step(6);  // 0.1 s, past the death's delay
        EXPECT_EQ(deaths, k.wantDeaths);
    }
}

TEST_F(KitTest, TheRulesAreToldOfEveryBlowThatLandsAndWhereItCameFrom) {
    FPSPlayer& p = makePlayer();
    p.hitPoints = 3;
    p.ApplyDamage(1);
    // 3 - 1 - 1.5 leaves 0.5, which is below 1, so this is the blow that kills and the next one is
    // refused without a report.
    p.applyDamageFrom(1.5f, {4, 0, -2});
    p.applyDamageFrom(1, {0, 0, 9});  // the player is down: it does not land
    ASSERT_EQ(blows.size(), 2u);
    EXPECT_FLOAT_EQ(blows[0].amount, 1);
    EXPECT_FALSE(blows[0].from) << "a blow from nowhere in particular";
    EXPECT_FLOAT_EQ(blows[1].amount, 1.5f);
    ASSERT_TRUE(blows[1].from);
    EXPECT_EQ(*blows[1].from, engine::Vec3(4, 0, -2));
    // The rules see the health with the blow already taken off.
    EXPECT_FLOAT_EQ(blows[1].hitPointsAfter, 0.5f);
    EXPECT_FLOAT_EQ(p.hitPoints, 0.5f);
    step(6);
    EXPECT_EQ(deaths, 1) << "a blow with an attacker kills as any other";
}

TEST_F(KitTest, DeathIsReportedAfterAFractionOfGameTimeAndNotWhileFrozen) {
    FPSPlayer& p = makePlayer();
    // With the scale at 0, ten frames add no game time, so the delay does not advance.
    engine::Time::setTimeScale(0);
    p.Die();
    step(10);
    EXPECT_EQ(deaths, 0);
    engine::Time::setTimeScale(1);
    step(2);  // 1/30 s of the 0.05 s
    EXPECT_EQ(deaths, 0);
    // Four frames make 4/60 = 0.067 s, past the delay. The ten that follow show that the death is
    // reported once only.
    step(2);
    EXPECT_EQ(deaths, 1);
    step(10);
    EXPECT_EQ(deaths, 1);
}

TEST_F(KitTest, ThePlayerBecomesTheInstanceWhenItStartsAndIsForgottenWhenDestroyed) {
    FPSPlayer& p = world().createObject("Player").addComponent<FPSPlayer>();
    // Adding the component is not enough: the instance is set when the player starts, in the next
    // frame.
    EXPECT_FALSE(FPSPlayer::instance);
    step();
    EXPECT_EQ(FPSPlayer::instance.get(), &p);
    world().destroy(p.sceneObject());
    step();
    EXPECT_FALSE(FPSPlayer::instance);
}

TEST_F(KitTest, EachGunStartsFromZeroAndTheLastStartedIsTheOneShown) {
    engine::SceneObject& first = world().createObject("Rifle");
    WeaponBehavior& rifle = first.addComponent<WeaponBehavior>();
    engine::SceneObject& second = world().createObject("Shotgun");
    // An inactive object does not start, so the first step starts the rifle alone.
    second.setActive(false);
    WeaponBehavior& shotgun = second.addComponent<WeaponBehavior>();
    // Values other than zero are put in before the start, so the zeros checked below can only come
    // from the start itself.
    rifle.killed_ = 500;
    rifle.Add = 2;
    rifle.counter = 2;
    WeaponBehavior::DieCount = 4;
    step();
    EXPECT_EQ(WeaponBehavior::instance.get(), &rifle);
    EXPECT_EQ(rifle.killed_, 0);
    EXPECT_EQ(rifle.Add, 0);
    EXPECT_EQ(rifle.counter, 0);
    EXPECT_EQ(WeaponBehavior::DieCount, 0);

    // Kills with the rifle, then the shotgun is drawn for the first time.
    rifle.killed_ = 250;
    rifle.Add = 1;
    rifle.counter = 1;
    WeaponBehavior::DieCount = 1;
    // Activation lets the shotgun start in the next step. That start clears the static DieCount,
    // which the guns share, but leaves the rifle's own counters alone.
    second.setActive(true);
    step();
    EXPECT_EQ(WeaponBehavior::instance.get(), &shotgun);
    EXPECT_EQ(WeaponBehavior::DieCount, 0);
    EXPECT_EQ(rifle.killed_, 250);
    EXPECT_EQ(rifle.counter, 1);
}

TEST_F(KitTest, SceneFilesSetThePlayersHealth) {
    ASSERT_TRUE(loadSceneText(R"({"name": "t", "objects": [
      {"name": "Player", "components": [{"type": "FPSPlayer",
        "fields": {"hitPoints": 40, "maximumHitPoints": 150}}]},
      {"name": "Gun", "components": [{"type": "WeaponBehavior"}]}]})")
                    .ok());
    // The instances are set at start, so a frame has to pass before they can be read. Health of 40
    // under a maximum of 150 also shows that starting does not fill it up.
    step();
    ASSERT_TRUE(FPSPlayer::instance);
    EXPECT_FLOAT_EQ(FPSPlayer::instance->hitPoints, 40);
    EXPECT_FLOAT_EQ(FPSPlayer::instance->maximumHitPoints, 150);
    EXPECT_TRUE(WeaponBehavior::instance);
}

}  // namespace
