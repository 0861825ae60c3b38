// The weapon manager: one gun in hand, the switch key, and the switch routine that
// lowers one gun and raises the next over several frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "kit/KitFixture.h"
#include "kit/PlayerWeapons.h"

namespace {

// Guns sit 0.5 m in front of the eye; lowered, 0.3 m further down.
const engine::Vec3 kRest{0.2f, -0.2f, 0.5f};

// Whoever starts a switch runs it, as the level's loadout does.
class LoadoutStandIn : public engine::Component {};

class PlayerWeaponsTest : public testing_support::KitFixture {
protected:
    // A manager with a gun per name; an empty name leaves that entry empty.
    PlayerWeapons& manager(const std::vector<std::string>& guns) {
        engine::SceneObject& player = world().createObject("Player");
        player.setActive(false);  // wired first, then awake, as a scene load does
        auto& m = player.addComponent<PlayerWeapons>();
        for (const std::string& name : guns) {
            if (name.empty()) {
                m.weaponOrder.emplace_back();
                continue;
            }
            engine::SceneObject& g = world().createObject(name, &player.transform());
            g.transform().setLocalPosition(kRest);
            g.addComponent<WeaponBehavior>();
            m.weaponOrder.emplace_back(&g);
        }
        player.setActive(true);
        step();
        return m;
    }
    bool out(const PlayerWeapons& m, int i) const { return m.weaponOrder[i]->activeSelf(); }
    void pressSwitch() {
        input().keyDown(engine::KeyCode::J);
        step();
        input().keyUp(engine::KeyCode::J);
    }
};

TEST_F(PlayerWeaponsTest, OnlyTheGunInHandIsOutWhenTheSceneBegins) {
    PlayerWeapons& m = manager({"Rifle", "Shotgun", "Sniper"});
    EXPECT_TRUE(out(m, 0));
    EXPECT_FALSE(out(m, 1));
    EXPECT_FALSE(out(m, 2));
    EXPECT_EQ(PlayerWeapons::instance.get(), &m);
    EXPECT_EQ(m.currentWeaponBehavior(), m.weaponOrder[0]->getComponent<WeaponBehavior>());
    // Only the gun in hand started, so it is the one the HUD shows.
    EXPECT_EQ(WeaponBehavior::instance.get(), m.currentWeaponBehavior());
}

TEST_F(PlayerWeaponsTest, ASwitchLowersTheGunThenRaisesTheNextOverSeveralFrames) {
    constexpr double kFrame = 1.0 / 64;
    PlayerWeapons& m = manager({"Rifle", "Shotgun"});
    m.switchTime = 0.25f;  // 8 frames down, 8 up
    input().keyDown(engine::KeyCode::J);
    step(1, kFrame);
    input().keyUp(engine::KeyCode::J);
    EXPECT_TRUE(m.switching());
    struct Moment {
        int frame;  // counting the key's frame as 1
        bool rifleOut, shotgunOut;
        int current;
        float height;  // local y of the gun that is out
        bool switching;
    };
    const std::vector<Moment> timeline = {
        {5, true, false, 0, -0.2f - 0.3f * 4 / 8, true},
        {8, true, false, 0, -0.2f - 0.3f * 7 / 8, true},
        {9, false, true, 1, -0.5f, true},
        {10, false, true, 1, -0.5f + 0.3f * 1 / 8, true},
        {17, false, true, 1, -0.2f, false},
    };
    int at = 1;
    for (const Moment& t : timeline) {
        SCOPED_TRACE(t.frame);
        step(t.frame - at, kFrame);
        at = t.frame;
        EXPECT_EQ(out(m, 0), t.rifleOut);
        EXPECT_EQ(out(m, 1), t.shotgunOut);
        EXPECT_EQ(m.currentWeapon, t.current);
        EXPECT_EQ(m.switching(), t.switching);
        const engine::SceneObject& inHand = *m.weaponOrder[t.rifleOut ? 0 : 1];
        EXPECT_NEAR(inHand.transform().localPosition().y, t.height, 1e-5f);
    }
    // The gun put away is back at its place for when it is drawn again.
    EXPECT_EQ(m.weaponOrder[0]->transform().localPosition(), kRest);
}

TEST_F(PlayerWeaponsTest, TheSwitchKeyCyclesThroughTheGunsThereAre) {
    struct Case {
        const char* what;
        std::vector<std::string> guns;
        std::vector<int> inHand;  // after each press
    };
    const std::vector<Case> cases = {
        {"three guns wrap round", {"A", "B", "C"}, {1, 2, 0, 1}},
        {"an empty entry is skipped", {"A", "", "C"}, {2, 0, 2}},
        {"a single gun stays in hand", {"A"}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerWeapons& m = manager(c.guns);
        for (std::size_t i = 0; i < c.inHand.size(); ++i) {
            SCOPED_TRACE(i);
            pressSwitch();
            run(0.5);
            EXPECT_EQ(m.currentWeapon, c.inHand[i]);
            for (std::size_t g = 0; g < c.guns.size(); ++g)
                if (!c.guns[g].empty()) {
                    EXPECT_EQ(out(m, int(g)), int(g) == c.inHand[i]);
                }
        }
        world().destroy(m.sceneObject());
        step();
    }
}

TEST_F(PlayerWeaponsTest, ASwitchRunsAsARoutineOfTheCallerAndLogsABadIndex) {
    PlayerWeapons& m = manager({"Rifle", "Shotgun"});
    auto& runner = world().createObject("Loadout").addComponent<LoadoutStandIn>();
    runner.startRoutine(m.SelectWeapon(1));
    run(0.5);
    EXPECT_EQ(m.currentWeapon, 1);
    EXPECT_TRUE(out(m, 1));

    // A switch whose runner goes away half way ends there; the key works again.
    runner.startRoutine(m.SelectWeapon(0));
    step(3);
    ASSERT_TRUE(m.switching());
    runner.sceneObject().setActive(false);
    EXPECT_FALSE(m.switching());
    EXPECT_EQ(m.currentWeapon, 1);
    runner.sceneObject().setActive(true);

    struct Bad {
        int index;
        const char* complaint;
    };
    const std::vector<Bad> bad = {{2, "weaponOrder has 2 entries"}, {-1, "weaponOrder has 2"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.index);
        runner.startRoutine(m.SelectWeapon(b.index));
        run(0.5);
        EXPECT_EQ(m.currentWeapon, 1);
        EXPECT_NE(log().lines().back().find(b.complaint), std::string::npos)
            << log().lines().back();
    }
}

}  // namespace
