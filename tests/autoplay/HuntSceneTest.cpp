// The shipped hunting scene: it loads, every level sets itself up from it without the
// controller missing anything, the herds are big enough and stand on the ground, and the
// HUD tells the player of a kill and keeps its numbers on the fail panel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "animals/stag_AI.h"
#include "autoplay/HuntGameFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Terrain.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/LevelCatalog.h"
#include "game/PrefKeys.h"
#include "game/gamecontroller.h"
#include "game/mainmenu.h"
#include "kit/FPSPlayer.h"
#include "kit/WeaponBehavior.h"
#include "weapons/HitMarker.h"

namespace {

class HuntSceneTest : public testing_support::HuntGameFixture {};

int shownCount(const gamecontroller::ObjectList& list) {
    int n = 0;
    for (const auto& o : list) n += o && o->activeSelf() ? 1 : 0;
    return n;
}

TEST_F(HuntSceneTest, EveryLevelSetsUpWithoutAComplaint) {
    struct Case {
        int level;
        int group;  // the herd that must be out, -1 none
        int land;   // the landscape on show, -1 one of the random pool
    };
    const Case cases[] = {
        {1, 0, 0},    {2, 1, 0},    {6, 5, 0},    {7, 6, 1},
        {8, 7, 1},    {9, 8, 1},    {10, 8, 1},  // shares the herd of level 9
        {11, -1, 1},  {12, -1, 1},  {13, -1, -1}, {18, -1, -1},
        {-1, -1, -1}, {-2, -1, -1},  // reached only from -1, so set up by hand as nextlevel leaves
                                     // it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        if (c.level == -2) {
            ASSERT_FALSE(applyLevelChoice(-1));
            mainmenu::currentlevel = -2;
        } else {
            ASSERT_FALSE(applyLevelChoice(c.level));
        }
        engine::Prefs::setInt(prefkeys::kLion, 1);
        ASSERT_TRUE(loadHunt().ok());
        step(2);
        EXPECT_TRUE(complaints().empty()) << complaints().front();
        gamecontroller& ctrl = *gamecontroller::instance;
        EXPECT_EQ(shownCount(ctrl.enemies), c.group >= 0 ? 1 : 0);
        EXPECT_EQ(shownCount(ctrl.Loins), c.group >= 0 ? 1 : 0);
        if (c.group >= 0) {
            EXPECT_TRUE(ctrl.enemies[c.group]->activeSelf());
            EXPECT_TRUE(ctrl.Loins[c.group]->activeSelf());
        }
        EXPECT_EQ(shownCount(ctrl.environments), 1);
        if (c.land >= 0) {
            EXPECT_TRUE(ctrl.environments[c.land]->activeSelf());
        } else {
            EXPECT_FALSE(ctrl.environments[0]->activeSelf() || ctrl.environments[1]->activeSelf());
        }
        EXPECT_EQ(gamecontroller::total_, mainmenu::totalEnemy_);
        for (const auto& panel : ctrl.main_menu) EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(HuntSceneTest, EveryHerdHoldsTheLargestTargetOfItsLevels) {
    // The targets as a player meets them, playing through from level 1.
    int target = 0;
    std::vector<int> needed(9, 0);
    for (int level = 1; level <= 10; ++level) {
        target = level == 1 ? findLevelChoice(1)->killTarget : nextLevelTarget(level - 1, target);
        const int fromMenu = findLevelChoice(level)->killTarget;
        const auto g = static_cast<std::size_t>(animalGroupForLevel(level));
        needed[g] = std::max({needed[g], target, fromMenu});
    }
    ASSERT_FALSE(applyLevelChoice(1));
    ASSERT_TRUE(loadHunt().ok());
    gamecontroller& ctrl = *world().findObjectOfType<gamecontroller>();
    ASSERT_EQ(ctrl.enemies.size(), 9u);
    ASSERT_EQ(ctrl.Loins.size(), 9u);
    for (std::size_t g = 0; g < 9; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        EXPECT_GE(ctrl.enemies[g]->transform().childCount(), needed[g]);
        EXPECT_GE(ctrl.Loins[g]->transform().childCount(), needed[g]);
    }
    // The roaming animals of every landscape carry the levels that wake no herd.
    for (std::size_t e = 0; e < ctrl.environments.size(); ++e) {
        SCOPED_TRACE("landscape " + std::to_string(e));
        int flesh = 0;
        for (const auto* box :
             ctrl.environments[e]->getComponentsInChildren<engine::BoxCollider>(true))
            flesh += box->compareTag("Flesh") ? 1 : 0;
        EXPECT_GE(flesh, findLevelChoice(kLastLevel)->killTarget);
    }
}

TEST_F(HuntSceneTest, PlayerAndAnimalsComeToRestOnEveryLandscape) {
    struct Case {
        int level;
        int land;  // forced, so that every landscape is seen
    };
    const Case cases[] = {{1, 0}, {9, 1}, {13, 2}, {13, 3}, {13, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE("landscape " + std::to_string(c.land));
        ASSERT_FALSE(applyLevelChoice(c.level));
        engine::Prefs::setInt(prefkeys::kLion, 1);
        ASSERT_TRUE(loadHunt().ok());
        gamecontroller& ctrl = *world().findObjectOfType<gamecontroller>();
        step();
        for (std::size_t e = 0; e < ctrl.environments.size(); ++e)
            ctrl.environments[e]->setActive(static_cast<int>(e) == c.land);
        const engine::Terrain* ground =
            ctrl.environments[c.land]->getComponentInChildren<engine::Terrain>();
        ASSERT_TRUE(ground);
        // The start spot is in the air above every part of the ground, so the walker lands.
        EXPECT_GT(ctrl.playerPosition[20]->transform().position().y,
                  ground->transform().position().y + ground->grid().maxHeight);
        step(240);  // four seconds: everything has fallen and settled
        for (engine::SceneObject* o : livingAnimals()) {
            const engine::Vec3 p = o->transform().position();
            const float above = p.y - ground->sampleHeight(p);
            EXPECT_GT(above, -0.2f) << o->name() << " sank into the ground";
            EXPECT_LT(above, 0.3f) << o->name() << " hangs in the air";
        }
        const engine::Vec3 player = ctrl.player->transform().position();
        EXPECT_NEAR(player.y, ground->sampleHeight(player), 0.3f);
    }
}

TEST_F(HuntSceneTest, EveryAnimalStartsBeyondTheStagsAlertDistanceFromThePlayer) {
    // Nearer, the first shot would send every animal about charging and biting at once.
    ASSERT_FALSE(applyLevelChoice(1));
    ASSERT_TRUE(loadHunt().ok());
    gamecontroller& ctrl = *world().findObjectOfType<gamecontroller>();
    const engine::Vec3 start = ctrl.playerPosition[20]->transform().position();
    gamecontroller::ObjectList places = ctrl.enemies;
    places.insert(places.end(), ctrl.Loins.begin(), ctrl.Loins.end());
    places.insert(places.end(), ctrl.environments.begin(), ctrl.environments.end());
    int animals = 0;
    for (const auto& place : places)
        for (const stag_AI* ai : place->getComponentsInChildren<stag_AI>(true)) {
            ++animals;
            const engine::Vec3 p = ai->transform().position();
            // Across the ground: they fall straight down onto it.
            const float across = std::hypot(p.x - start.x, p.z - start.z);
            EXPECT_GE(across, stag_AI::kAlertDistance + 1) << ai->name();
        }
    EXPECT_GT(animals, 0);
}

TEST_F(HuntSceneTest, LandscapesDiffer) {
    ASSERT_FALSE(applyLevelChoice(1));
    ASSERT_TRUE(loadHunt().ok());
    gamecontroller& ctrl = *world().findObjectOfType<gamecontroller>();
    ASSERT_EQ(ctrl.environments.size(), 5u);
    for (std::size_t a = 0; a < 5; ++a)
        for (std::size_t b = a + 1; b < 5; ++b) {
            SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
            const auto* ta = ctrl.environments[a]->getComponentInChildren<engine::Terrain>(true);
            const auto* tb = ctrl.environments[b]->getComponentInChildren<engine::Terrain>(true);
            ASSERT_TRUE(ta && tb);
            EXPECT_NE(ta->heights(), tb->heights());
        }
}

TEST_F(HuntSceneTest, AKillShowsOnTheHudAndTheFailPanelKeepsItsNumbers) {
    ASSERT_FALSE(applyLevelChoice(1));
    ASSERT_TRUE(loadHunt().ok());
    step(2);
    gamecontroller& ctrl = *gamecontroller::instance;
    // A shot into an animal whose bar is nearly empty, as the gun's ray would land it.
    engine::SceneObject* animal = livingAnimals().front();
    animal->getComponentInChildren<engine::ui::Slider>()->setValue(0.2f);
    engine::RaycastHit hit;
    hit.collider = animal->getComponent<engine::BoxCollider>();
    hit.rigidBody = animal->getComponent<engine::RigidBody>();
    hit.point = animal->transform().position();
    WeaponBehavior::instance->HitObject(hit, engine::Vec3::forward());
    step();
    const HitMarker* marker = world().findObjectOfType<HitMarker>();
    ASSERT_TRUE(marker);
    EXPECT_GT(marker->shown(), 0.9f);
    EXPECT_TRUE(marker->showingKill());
    const auto* message = ctrl.bonus->getComponent<engine::ui::Text>();
    EXPECT_EQ(message->text, "+250");
    EXPECT_GT(message->color.a, 0.9f);

    FPSPlayer::instance->ApplyDamage(1000);
    step(10);
    engine::SceneObject& failPanel = *ctrl.main_menu[1];
    ASSERT_TRUE(failPanel.activeInHierarchy());
    std::string summary;
    for (const auto* t : failPanel.getComponentsInChildren<engine::ui::Text>())
        if (t->sceneObject().name() == "failPanelSummary") summary = t->text;
    EXPECT_EQ(summary.rfind("Kills 1   Points 250   Time 0:0", 0), 0u) << summary;
    EXPECT_FALSE(ctrl.gameplayold->activeInHierarchy()) << "the hunting HUD goes";
    EXPECT_TRUE(ctrl.healthslider->sceneObject().activeInHierarchy()) << "health stays";
    for (const auto* t : {ctrl.totalcount.get(), ctrl.score.get(), ctrl.countenemies.get()})
        EXPECT_TRUE(t->sceneObject().activeInHierarchy()) << t->sceneObject().name();
    EXPECT_EQ(ctrl.score->text, "250");
    EXPECT_EQ(ctrl.countenemies->text, "1");
}

}  // namespace
