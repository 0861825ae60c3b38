// The level's loadout: which carried guns reach the weapon manager and in what order, the
// switch list, and the Gun button's step through it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefsStore.h"
#include "game/PrefKeys.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "weapons/WeaponsModule.h"
#include "weapons/game_play.h"

namespace {

using engine::Prefs;

// The roles' objects, named after what the hunting scene puts there.
const std::vector<std::string> kRoles = {"M4",    "Shotgun",     "AK-47",     "Sniper",    "Rifle",
                                         "Hands", "ShotgunIcon", "AK-47Icon", "SniperIcon"};

class GamePlayTest : public testing_support::SimFixture {
protected:
    GamePlayTest() { registerWeaponsTypes(); }

    // A weapon manager already holding `held` (the scene's own guns), the nine role objects
    // (guns for 0 to 4), and the loadout, started with the carry keys as they are.
    void level(int held = 2, bool loadoutFirst = false) {
        engine::SceneObject* early = loadoutFirst ? &world().createObject("Loadout") : nullptr;
        engine::SceneObject& player = world().createObject("Player");
        player.setActive(false);
        weapons = &player.addComponent<PlayerWeapons>();
        weapons->switchTime = 0;
        for (int i = 0; i < held; ++i)
            weapons->weaponOrder.emplace_back(&gun("Own" + std::to_string(i), player));
        engine::SceneObject& ctrl = early ? *early : world().createObject("Loadout");
        ctrl.setActive(false);
        loadout = &ctrl.addComponent<game_play>();
        for (std::size_t r = 0; r < kRoles.size(); ++r) {
            engine::SceneObject& o =
                r <= 4 ? gun(kRoles[r], player) : world().createObject(kRoles[r]);
            o.setActive(false);
            roles.push_back(&o);
            loadout->weapon_.emplace_back(&o);
        }
        // Woken together, as a scene load does; the starts then run in creation order.
        player.setActive(true);
        ctrl.setActive(true);
        step();
    }
    engine::SceneObject& gun(const std::string& name, engine::SceneObject& player) {
        engine::SceneObject& g = world().createObject(name, &player.transform());
        g.addComponent<WeaponBehavior>();
        return g;
    }
    std::vector<std::string> names(
        const std::vector<engine::Ref<engine::SceneObject>>& list) const {
        std::vector<std::string> out;
        for (const auto& o : list) out.push_back(o ? o->name() : "");
        return out;
    }
    void carryAll() {
        for (auto key : {prefkeys::kCarryShotgun, prefkeys::kCarryAk47, prefkeys::kCarryM4,
                         prefkeys::kCarrySniper})
            Prefs::setInt(key, 1);
    }
    // Plain objects in the switch list, the first `active` of them on.
    void switchList(int count, std::vector<int> active) {
        engine::SceneObject& ctrl = world().createObject("Switcher");
        loadout = &ctrl.addComponent<game_play>();
        roles.clear();
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& o = world().createObject("Entry" + std::to_string(i));
            o.setActive(false);
            roles.push_back(&o);
            loadout->weapon.emplace_back(&o);
        }
        for (int i : active) roles[static_cast<std::size_t>(i)]->setActive(true);
    }
    std::vector<int> activeEntries() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < roles.size(); ++i)
            if (roles[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }

    PlayerWeapons* weapons = nullptr;
    game_play* loadout = nullptr;
    std::vector<engine::SceneObject*> roles;
};

TEST_F(GamePlayTest, NoCarryKeyHandsNothingOverAndSwitchesTheFirstSixRoles) {
    level();
    EXPECT_EQ(names(weapons->weaponOrder), (std::vector<std::string>{"Own0", "Own1"}));
    EXPECT_EQ(names(loadout->weapon),
              (std::vector<std::string>(kRoles.begin(), kRoles.begin() + 6)));
    EXPECT_EQ(Prefs::getInt(prefkeys::kCarryStarterGun), 1);
}

TEST_F(GamePlayTest, EveryCarryKeyHandsOverM4ShotgunAk47SniperInThatOrder) {
    carryAll();
    level();
    EXPECT_EQ(names(weapons->weaponOrder),
              (std::vector<std::string>{"Own0", "Own1", "M4", "Shotgun", "AK-47", "Sniper"}));
    EXPECT_EQ(names(loadout->weapon), kRoles);
    // The manager's gun 1 is the one in hand once its switch is done.
    step(3);
    EXPECT_EQ(weapons->currentWeapon, 1);
    EXPECT_TRUE(weapons->weaponOrder[1]->activeSelf());
}

TEST_F(GamePlayTest, TheHandOverDoesNotDependOnWhichStartsFirst) {
    Prefs::setInt(prefkeys::kCarrySniper, 1);
    level(2, true);
    EXPECT_EQ(names(weapons->weaponOrder), (std::vector<std::string>{"Own0", "Own1", "Sniper"}));
}

TEST_F(GamePlayTest, GunAddFuncListsEachObjectOnce) {
    carryAll();
    level();
    loadout->GunAddFunc();
    EXPECT_EQ(loadout->weapon.size(), kRoles.size());
}

TEST_F(GamePlayTest, TheSwitchStepsToTheNextEntryAndWrapsFromTheLast) {
    struct Case {
        const char* name;
        std::vector<int> before, after;
    };
    const std::vector<Case> cases = {
        {"first to second", {0}, {1}},
        {"middle", {2}, {3}},
        {"last wraps to the first", {4}, {0}},
        // Only the first active entry found is switched; the other stays on.
        {"two active", {1, 3}, {2, 3}},
        {"none active", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switchList(5, c.before);
        loadout->Gun_switch();
        EXPECT_EQ(activeEntries(), c.after);
    }
}

TEST_F(GamePlayTest, FewerThanTwoEntriesDoNotSwitch) {
    switchList(1, {0});
    loadout->Gun_switch();
    EXPECT_EQ(activeEntries(), (std::vector<int>{0}));
}

TEST_F(GamePlayTest, TheGunKeySwitchesAndTheManagerTakesUpTheGunOnShow) {
    Prefs::setInt(prefkeys::kCarryM4, 1);
    level();
    step(3);
    // The rifle (role 4) is on: the hands come next, then the M4, the first carried gun.
    roles[4]->setActive(true);
    input().keyDown(engine::KeyCode::J);
    step();
    input().keyUp(engine::KeyCode::J);
    EXPECT_TRUE(roles[5]->activeSelf());
    EXPECT_FALSE(roles[4]->activeSelf());
    loadout->Gun_switch();
    step(3);
    EXPECT_TRUE(roles[0]->activeSelf());
    EXPECT_EQ(weapons->currentWeaponBehavior(), roles[0]->getComponent<WeaponBehavior>());
}

TEST_F(GamePlayTest, AGunNotCarriedIsPassedOver) {
    Prefs::setInt(prefkeys::kCarryAk47, 1);
    level();
    step(3);
    // The list is roles 0 to 5 and 7; from its last entry it wraps to the M4 and the
    // shotgun, neither carried.
    roles[7]->setActive(true);
    loadout->Gun_switch();
    step(3);
    EXPECT_TRUE(roles[2]->activeSelf());
    EXPECT_FALSE(roles[0]->activeSelf());
    EXPECT_FALSE(roles[1]->activeSelf());
    EXPECT_EQ(weapons->currentWeaponBehavior(), roles[2]->getComponent<WeaponBehavior>());
}

TEST_F(GamePlayTest, AWeaponListShorterThanNineIsASceneError) {
    const std::string scene = R"({"name": "t", "objects": [
        {"id": "a", "name": "A"},
        {"id": "l", "name": "Loadout", "components": [
          {"type": "game_play", "fields": {"weapon_": [{"ref": "a"}, {"ref": "a"}]}}]}]})";
    const engine::DataResult r = loadSceneText(scene, "hunt.json");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.text(),
              "hunt.json: /objects/1/components/0/fields/weapon_: needs at least 9 entries, one "
              "per role (it has 2)");
}

}  // namespace
