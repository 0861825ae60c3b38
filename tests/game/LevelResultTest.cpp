// What the level controller does with a win, a death and the panel buttons: panels,
// frozen time, saved progress, ad requests and the scene it goes to next.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Time.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/HuntSceneFixture.h"
#include "game/PrefKeys.h"
#include "game/mainmenu.h"
#include "kit/FPSPlayer.h"
#include "kit/WeaponBehavior.h"

namespace {

class LevelResultTest : public testing_support::HuntSceneFixture {
protected:
    void startLevel(int level, int target = 10) {
        mainmenu::currentlevel = level;
        mainmenu::totalEnemy_ = target;
        loadHunt();
        step();
    }

    // Which of the win, fail, pause and extra panels are up, as "WFPE" with '-' for down.
    std::string panels() {
        std::string out;
        const char* names[] = {"WinPanel", "FailPanel", "PausePanel", "ExtraPanel"};
        const char letters[] = "WFPE";
        for (int i = 0; i < 4; ++i) out += shown(names[i]) ? letters[i] : '-';
        return out;
    }
    bool playLayersShown() { return shown("Controls") && shown("OldControls"); }
    bool playLayersHidden() { return !shown("Controls") && !shown("OldControls"); }
    float timeScale() const { return engine::Time::timeScale(); }
    std::string text(const std::string& name) {
        return object(name).getComponent<engine::ui::Text>()->text;
    }
};

TEST_F(LevelResultTest, AWinShowsTheWinPanelFreezesTimeAndRecordsTheLevel) {
    struct Case {
        const char* what;
        int level;
        std::optional<int> storedBefore;  // "lionslevelopen"; none: never written
        int wantStored;
    };
    const std::vector<Case> cases = {
        {"first level on a fresh install", 1, std::nullopt, 1},
        {"the next level up", 6, 5, 6},
        // The latest win, not the best, is kept: later buttons lock again.
        {"an earlier level replaces a later one", 5, 9, 5},
        {"the last level", 18, 17, 18},
        {"the challenge hunt's first stage records nothing", -1, 4, 4},
        {"its second stage records nothing", -2, 4, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.storedBefore) engine::Prefs::setInt(prefkeys::kLionsLevelOpen, *k.storedBefore);
        startLevel(k.level);
        const int ads = adRequests();
        ctrl().iswin = true;
        step();
        EXPECT_EQ(panels(), "W---");
        EXPECT_TRUE(playLayersHidden());
        EXPECT_FLOAT_EQ(timeScale(), 0);
        EXPECT_FALSE(ctrl().iswin);
        EXPECT_FALSE(ctrl().justonceads);
        EXPECT_EQ(engine::Prefs::getInt(prefkeys::kLionsLevelOpen), k.wantStored);
        EXPECT_EQ(adRequests(), ads + 1);
        // Once handled, the win is not handled again.
        step(3);
        EXPECT_EQ(adRequests(), ads + 1);
        if (!k.storedBefore) engine::Prefs::setInt(prefkeys::kLionsLevelOpen, 0);
    }
}

TEST_F(LevelResultTest, ADeathShowsTheFailPanelAndKeepsEveryOtherPanelDown) {
    startLevel(4);
    const int ads = adRequests();
    ctrl().isLevelFail = true;
    step();
    EXPECT_EQ(panels(), "-F--");
    EXPECT_TRUE(playLayersHidden());
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_FALSE(ctrl().justonceads);
    EXPECT_EQ(adRequests(), ads);
    // The pause button still works, but the next frame takes its panel down again.
    ctrl().pause();
    EXPECT_EQ(panels(), "-FP-");
    step();
    EXPECT_EQ(panels(), "-F--");
    EXPECT_TRUE(ctrl().isLevelFail);
}

TEST_F(LevelResultTest, ThePlayersDeathThroughDamageFailsTheLevelAMomentLater) {
    startLevel(4);
    FPSPlayer::instance->ApplyDamage(150);
    step();  // 1/60 s: not yet
    EXPECT_FALSE(ctrl().isLevelFail);
    step(4);
    EXPECT_TRUE(ctrl().isLevelFail);
    EXPECT_EQ(panels(), "-F--");
    EXPECT_FLOAT_EQ(timeScale(), 0);
}

TEST_F(LevelResultTest, ADeathWithNoLevelRunningIsReportedNotIgnored) {
    FPSPlayer& p = world().createObject("Player").addComponent<FPSPlayer>();
    step();
    p.ApplyDamage(150);
    step(5);
    EXPECT_TRUE(log().contains(
        "FPSPlayer: the player died, but no level controller is running to fail the level "
        "(the hunting scene needs a gamecontroller)"));
}

TEST_F(LevelResultTest, AWinAndADeathInOneFrameStoreTheWinButLeaveTheFailPanel) {
    startLevel(7);
    const int ads = adRequests();
    ctrl().iswin = true;
    ctrl().isLevelFail = true;
    step();
    EXPECT_EQ(engine::Prefs::getInt(prefkeys::kLionsLevelOpen), 7);
    EXPECT_EQ(adRequests(), ads + 1);
    EXPECT_EQ(panels(), "-F--");
    EXPECT_FLOAT_EQ(timeScale(), 0);
}

TEST_F(LevelResultTest, PauseFreezesUnderItsPanelAndResumeGoesBackToPlay) {
    startLevel(2);
    const int ads = adRequests();
    // Through the scene's own button, bound to the controller by name.
    object("PauseButton").getComponent<engine::ui::Button>()->click();
    EXPECT_EQ(panels(), "--PE");
    EXPECT_TRUE(playLayersHidden());
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_EQ(adRequests(), ads + 1);
    step(3);
    EXPECT_EQ(panels(), "--PE");
    ctrl().resume();
    EXPECT_EQ(panels(), "---E");
    EXPECT_TRUE(playLayersShown());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_EQ(adRequests(), ads + 1);
}

TEST_F(LevelResultTest, RestartReplaysTheLevelAndHomeGoesToTheStartupScene) {
    struct Case {
        const char* what;
        void (gamecontroller::*button)();
        int wantScene;
        float wantTimeScale;   // after the button, before the load; paused at 0 before
        int wantAdsAfterLoad;  // the button asks for none; a new level controller does
    };
    const std::vector<Case> cases = {
        {"restart", &gamecontroller::restart, 2, 1, 1},
        // The splash sets time going again, not home.
        {"home", &gamecontroller::home, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        gamecontroller::isNext = true;
        startLevel(5, 17);
        ctrl().pause();
        const int ads = adRequests();
        dropMarker();
        (ctrl().*k.button)();
        EXPECT_FALSE(gamecontroller::isNext);
        EXPECT_TRUE(playLayersShown());
        EXPECT_FLOAT_EQ(timeScale(), k.wantTimeScale);
        EXPECT_EQ(adRequests(), ads);
        step();
        EXPECT_TRUE(markerGone());
        EXPECT_EQ(rt().scenes().activeScene().index, k.wantScene);
        EXPECT_EQ(mainmenu::currentlevel, 5);
        EXPECT_EQ(mainmenu::totalEnemy_, 17);
        EXPECT_EQ(adRequests(), ads + k.wantAdsAfterLoad);
    }
}

TEST_F(LevelResultTest, NextLevelFollowsTheChainAndItsTargetTable) {
    struct Case {
        int level;
        int wantLevel;
        int wantTarget;  // each level starts with a target of 7
        int wantScene;   // -1: nothing is loaded
        bool wantNext;
    };
    const std::vector<Case> cases = {
        {1, 2, 13, 2, true},
        {2, 3, 15, 2, true},
        {3, 4, 7, 2, true},  // keeps its own target
        {4, 5, 17, 2, true},
        {5, 6, 20, 2, true},
        {6, 7, 20, 2, true},
        {7, 8, 22, 2, true},
        {8, 9, 22, 2, true},
        {9, 10, 25, 2, true},
        {10, 11, 25, 2, true},
        {11, 12, 7, 2, true},
        {12, 13, 7, 2, true},
        {13, 14, 7, 2, true},
        {14, 15, 7, 2, true},
        {15, 16, 7, 2, true},
        {16, 17, 7, 2, true},
        {17, 18, 7, 2, true},
        // The end of the chain: back to the menu's level selection.
        {18, 18, 7, 1, false},
        {-1, -2, 7, 2, true},
        {-2, -2, 7, 1, false},
        // Not a level anything follows: nothing happens but the ad.
        {0, 0, 7, -1, false},
        {-3, -3, 7, -1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("level " + std::to_string(k.level));
        engine::Prefs::setInt(prefkeys::kLevelsMenu, 0);
        gamecontroller::isNext = false;
        startLevel(k.level, 7);
        ctrl().iswin = true;
        step();
        const int ads = adRequests();
        dropMarker();
        ctrl().nextlevel();
        EXPECT_EQ(adRequests(), ads + 1);
        EXPECT_EQ(mainmenu::currentlevel, k.wantLevel);
        EXPECT_EQ(mainmenu::totalEnemy_, k.wantTarget);
        EXPECT_EQ(gamecontroller::isNext, k.wantNext);
        EXPECT_EQ(engine::Prefs::getInt(prefkeys::kLevelsMenu), k.wantScene == 1 ? 1 : 0);
        // Left as the win put them when nothing is loaded.
        EXPECT_EQ(playLayersShown(), k.wantScene >= 0);
        step();
        EXPECT_EQ(markerGone(), k.wantScene >= 0);
        if (k.wantScene >= 0) {
            EXPECT_EQ(rt().scenes().activeScene().index, k.wantScene);
        }
        // The reloaded level starts on the new target, already begun.
        if (k.wantScene == 2) {
            EXPECT_EQ(gamecontroller::total_, k.wantTarget);
            EXPECT_TRUE(ctrl().isStartNow);
            EXPECT_FLOAT_EQ(timeScale(), 1);
        }
    }
}

TEST_F(LevelResultTest, TheHudShowsTheRunningCountsEveryFrame) {
    struct Case {
        const char* what;
        int lion;
        int level;
        int counter, killed, add, remaining;
        float hitPoints;
        const char* wantLion;  // the lion counter's text ("-" as authored)
        const char* wantRemaining;
        float wantHealth;
    };
    // The gun's two kill counts always agree in play; they differ here so that showing
    // one for the other is seen.
    const std::vector<Case> cases = {
        {"hunting the lion", 1, 5, 3, 750, 4, 2, 40, "3 / 5", "2", 0.4f},
        {"another animal leaves the lion counter", 0, 5, 3, 750, 4, 2, 40, "-", "2", 0.4f},
        // Kills beyond the target leave the count below zero.
        {"past the target", 1, 12, 14, 3500, 13, -2, 100, "14 / 12", "-2", 1},
        {"in the challenge hunt", 1, -1, 1, 250, 1, 4, 0.5f, "1 / -1", "4", 0.005f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine::Prefs::setInt(prefkeys::kLion, k.lion);
        startLevel(k.level);
        WeaponBehavior& gun = *WeaponBehavior::instance;
        gun.counter = k.counter;
        gun.killed_ = k.killed;
        gun.Add = k.add;
        gamecontroller::total_ = k.remaining;
        FPSPlayer::instance->hitPoints = k.hitPoints;
        step();
        EXPECT_EQ(text("LionCounter"), k.wantLion);
        EXPECT_EQ(text("TotalCount"), k.wantRemaining);
        EXPECT_EQ(text("Score"), std::to_string(k.killed));
        EXPECT_EQ(text("CountEnemies"), std::to_string(k.add));
        EXPECT_FLOAT_EQ(object("Health").getComponent<engine::ui::Slider>()->value(), k.wantHealth);
    }
}

TEST_F(LevelResultTest, ALevelWithATargetOfZeroIsNotWonBeforeAKill) {
    startLevel(3, 0);
    step(30);
    EXPECT_EQ(gamecontroller::total_, 0);
    EXPECT_FALSE(ctrl().iswin);
    EXPECT_EQ(panels(), "---E");
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(LevelResultTest, WithoutAnAdManagerTheAdRequestsAreSkipped) {
    const int before = adRequests();
    DemoScripty::ins = nullptr;
    startLevel(2);
    ctrl().pause();
    ctrl().nextlevel();
    step();
    EXPECT_EQ(mainmenu::currentlevel, 3);
    EXPECT_EQ(adRequests(), before);
}

}  // namespace
