// The hunting game's statics and rules from one runtime to the next: every runtime starts
// from the launch defaults, and a runtime gets the game's rules only by installing them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/DemoScripty.h"
#include "common/SimFixture.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/LevelCatalog.h"
#include "game/gamecontroller.h"
#include "game/mainmenu.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "weapons/KillEnemey.h"
#include "weapons/WeaponsModule.h"

namespace {

// One launch of the hunting game with no window: a main camera looking north at a
// "Flesh" target 10 m away, a gun, the player and a level controller kept idle (its own
// frame would need a whole hunting scene). The types are registered before the runtime
// is built, as the app does on its second and later runs.
class Launch {
public:
    explicit Launch(bool withGameRules) {
        engine::registerEngineTypes();
        registerWeaponsTypes();
        runtime_ = std::make_unique<engine::Runtime>(testing_support::quietRuntime());
        log_ = std::make_unique<engine::LogCapture>(runtime_->log());
        engine::installEngineServices(*runtime_);
        if (withGameRules) installWeaponsServices(*runtime_);

        engine::World& w = runtime_->world();
        engine::SceneObject& eye = w.createObject("Eye");
        eye.setTag("MainCamera");
        eye.addComponent<engine::Camera>();
        engine::SceneObject& controller = w.createObject("LevelController");
        controller.setActive(false);
        level = &controller.addComponent<gamecontroller>();
        gamecontroller::instance = level;
        player = &w.createObject("Player").addComponent<FPSPlayer>();
        gun = &w.createObject("Rifle").addComponent<WeaponBehavior>();
        gun->fireRate = 0;

        engine::SceneObject& animal = w.createObject("Animal");
        animal.setTag("Flesh");
        animal.transform().setPosition({0, 0, 10});
        animal.addComponent<engine::BoxCollider>();
        animal.addComponent<engine::RigidBody>().useGravity = false;
        const engine::ComponentType& rect = engine::componentType<engine::ui::RectTransform>();
        bar = &w.createObject("HealthBar", &animal.transform(), &rect)
                   .addComponent<engine::ui::Slider>();
        bar->setMinValue(0);
        bar->setMaxValue(1);
        bar->setValue(1);
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime_->tick(1.0 / 60.0);
    }
    const std::vector<std::string>& logLines() const { return log_->lines(); }

    gamecontroller* level = nullptr;
    FPSPlayer* player = nullptr;
    WeaponBehavior* gun = nullptr;
    engine::ui::Slider* bar = nullptr;

private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::LogCapture> log_;
};

// A shot in the challenge hunt, where one hit takes a whole bar, then the player's death.
struct Outcome {
    bool triggerNoted;
    float barLeft;
    int kills;
    bool levelFailed;
    int roundsSpent;
};

Outcome shootThenDie(Launch& game) {
    EXPECT_FALSE(applyLevelChoice(kChallengeFirstStage));
    gamecontroller::total_ = 1;
    const int rounds = game.gun->bulletsLeft;
    game.gun->Fire();
    game.player->Die();
    game.step(6);  // 0.1 s, past the death's delay
    return {gamecontroller::isFire, game.bar->value(), WeaponBehavior::DieCount,
            game.level->isLevelFail, rounds - game.gun->bulletsLeft};
}

TEST(WeaponsModuleTest, EveryRuntimeStartsTheGamesStaticsFromTheirLaunchDefaults) {
    {
        // A level played some way, leaving every static away from its default.
        Launch played(true);
        const Outcome o = shootThenDie(played);
        ASSERT_EQ(o.kills, 1);
        ASSERT_TRUE(o.levelFailed);
        gamecontroller::isNext = true;
        KillEnemey::KillEnmey = 3;
        engine::SceneObject& menu = played.level->sceneObject().world().createObject("Menu");
        menu.setActive(false);  // a stand-in: its start would want a whole menu scene
        mainmenu::_instance = &menu.addComponent<mainmenu>();
        DemoScripty::ins = &menu.addComponent<DemoScripty>();
        PlayerWeapons::instance = &menu.addComponent<PlayerWeapons>();
        ASSERT_NE(mainmenu::currentlevel, 0);
        ASSERT_NE(mainmenu::totalEnemy_, 0);
        ASSERT_TRUE(FPSPlayer::instance);
        ASSERT_TRUE(WeaponBehavior::instance);
    }
    // The next launch, before any of its objects start.
    engine::Runtime next(testing_support::quietRuntime());
    EXPECT_EQ(mainmenu::currentlevel, 0);
    EXPECT_EQ(mainmenu::totalEnemy_, 0);
    EXPECT_EQ(mainmenu::environmentNumber, 0);
    EXPECT_FALSE(mainmenu::_instance);
    EXPECT_FALSE(gamecontroller::isFire);
    EXPECT_EQ(gamecontroller::total_, 0);
    EXPECT_FALSE(gamecontroller::instance);
    EXPECT_FALSE(gamecontroller::isNext);
    EXPECT_FALSE(FPSPlayer::instance);
    EXPECT_FALSE(WeaponBehavior::instance);
    EXPECT_EQ(WeaponBehavior::DieCount, 0);
    EXPECT_FALSE(PlayerWeapons::instance);
    EXPECT_EQ(KillEnemey::KillEnmey, 0);
    EXPECT_FALSE(DemoScripty::ins);
}

TEST(WeaponsModuleTest, AKitWithoutTheGamesRulesDoesOnlyItsOwnPartWhateverRanBefore) {
    struct Case {
        const char* what;
        bool withGameRules;
        Outcome want;
    };
    // In this order: the second launch follows one that had the rules.
    const Case cases[] = {
        {"the hunting game", true, {true, 0, 1, true, 1}},
        {"the kit alone: the round is spent, nothing else", false, {false, 1, 0, false, 1}},
        {"the hunting game again", true, {true, 0, 1, true, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch game(c.withGameRules);
        const Outcome o = shootThenDie(game);
        EXPECT_EQ(o.triggerNoted, c.want.triggerNoted);
        EXPECT_FLOAT_EQ(o.barLeft, c.want.barLeft);
        EXPECT_EQ(o.kills, c.want.kills);
        EXPECT_EQ(o.levelFailed, c.want.levelFailed);
        EXPECT_EQ(o.roundsSpent, c.want.roundsSpent);
        if (!c.withGameRules) {
            EXPECT_TRUE(game.logLines().empty()) << game.logLines().front();
        }
    }
}

}  // namespace
