// The built-in player on the shipped hunting scene: it plays a level to its win with
// nothing but input, clicks on to the next level, and tells the log as it goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "autoplay/Autoplay.h"
#include "autoplay/FlightAutoplay.h"
#include "autoplay/HuntAutoplay.h"
#include "autoplay/HuntGameFixture.h"
#include "engine/store/PrefsStore.h"
#include "game/GameScenes.h"
#include "game/LevelCatalog.h"
#include "game/PrefKeys.h"
#include "game/mainmenu.h"
#include "kit/FPSPlayer.h"
#include "kit/WeaponBehavior.h"
#include "weapons/ZoomSliderEnabled.h"

namespace {

class HuntAutoplayTest : public testing_support::HuntGameFixture {
protected:
    bool logged(const std::string& line) const {
        const auto& l = log().lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
    int linesStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : log().lines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    // Steps until `line` is logged or the frames run out; whether it was.
    bool playUntil(const std::string& line, int maxFrames) {
        for (int i = 0; i < maxFrames && !logged(line); ++i) step();
        return logged(line);
    }
    // The log's last lines, to show where a hunt got stuck.
    std::string lastLines() const {
        std::string out;
        const auto& l = log().lines();
        for (std::size_t i = l.size() > 12 ? l.size() - 12 : 0; i < l.size(); ++i)
            out += l[i] + "\n";
        return out;
    }
};

TEST_F(HuntAutoplayTest, WinsTheChallengeHuntAndGoesOnToItsSecondStage) {
    // In the challenge hunt every hit kills, whatever the animal.
    ASSERT_FALSE(applyLevelChoice(-1));
    autoplay::attachAutoplay(rt(), "hunt");
    ASSERT_TRUE(loadHunt().ok());
    ASSERT_TRUE(playUntil("Level -2 started: 5 to kill", 60 * 90)) << lastLines();
    EXPECT_TRUE(logged("Level -1 started: 5 to kill"));
    EXPECT_TRUE(logged("Kill 1: 250 points"));
    EXPECT_TRUE(logged("Kill 5: 1250 points"));
    EXPECT_TRUE(logged("Level -1 won"));
    EXPECT_TRUE(logged("Next level: -2"));
    EXPECT_EQ(mainmenu::currentlevel, -2);
    EXPECT_EQ(engine::Prefs::getInt(prefkeys::kTotalPoints), 250 * linesStartingWith("Kill "));
}

TEST_F(HuntAutoplayTest, WinsLevelOneAgainstAnimalsThatChargeAndBite) {
    ASSERT_FALSE(applyLevelChoice(1));
    autoplay::attachAutoplay(rt(), "hunt");
    ASSERT_TRUE(loadHunt().ok());
    ASSERT_TRUE(playUntil("Level 2 started: 13 to kill", 60 * 150)) << lastLines();
    EXPECT_TRUE(logged("Level 1 started: 10 to kill"));
    EXPECT_TRUE(logged("Kill 10: 2500 points"));
    EXPECT_TRUE(logged("Level 1 won"));
    EXPECT_EQ(linesStartingWith("Level 1 failed"), 0);
    EXPECT_TRUE(logged("Next level: 2"));
    EXPECT_GE(engine::Prefs::getInt(prefkeys::kLionsLevelOpen), 1);
    EXPECT_EQ(engine::Prefs::getInt(prefkeys::kTotalPoints), 250 * linesStartingWith("Kill "));
}

TEST_F(HuntAutoplayTest, AFailedLevelIsToldOnceAndPlayedAgain) {
    ASSERT_FALSE(applyLevelChoice(1));
    autoplay::attachAutoplay(rt(), "hunt");
    ASSERT_TRUE(loadHunt().ok());
    step(2);
    ASSERT_TRUE(FPSPlayer::instance);
    FPSPlayer::instance->ApplyDamage(1000);
    ASSERT_TRUE(playUntil("Level 1 failed", 60)) << lastLines();
    step(30);  // long enough for the restart to have loaded the level again
    EXPECT_EQ(linesStartingWith("Level 1 failed"), 1);
    EXPECT_EQ(linesStartingWith("Level 1 started: 10 to kill"), 2);
    EXPECT_EQ(linesStartingWith("Next level"), 0);
}

TEST_F(HuntAutoplayTest, FromTheMenuItBuysThroughTheStoreAndHuntsScopedWithWhatItCarries) {
    engine::Prefs::setInt(prefkeys::kTotalPoints, 40000);
    autoplay::attachAutoplay(rt(), "hunt");
    ASSERT_TRUE(rt().scenes().loadNow(kMenuSceneIndex).ok());
    ASSERT_TRUE(playUntil("Level 1 won", 60 * 120)) << lastLines();
    // From the page the store opens on (the sniper rifle, owned from the start) back to the
    // first, buying what the points reach: 7500 + 10000 + 15000.
    for (const char* line :
         {"Store: open with 40000 points", "Store: selected the Sniper rifle",
          "Store: bought the M4, 32500 points left", "Store: bought the AK-47, 22500 points left",
          "Store: bought the Shotgun, 7500 points left", "Store: selected the Shotgun",
          // Handed over in the loadout's order, after the scene's own hands and rifle.
          "Weapons: Hands, Rifle, M4, Shotgun, AK-47, Sniper rifle",
          "Scope: the sniper rifle's, hunting through it"})
        EXPECT_TRUE(logged(line)) << line << "\n" << lastLines();
    for (auto key :
         {prefkeys::kCarryShotgun, prefkeys::kCarryAk47, prefkeys::kCarryM4, prefkeys::kCarrySniper,
          prefkeys::kOwnsShotgun, prefkeys::kOwnsAk47, prefkeys::kOwnsM4, prefkeys::kOwnsSniper})
        EXPECT_EQ(engine::Prefs::getInt(key), 1) << key;
    // Its kills were the sniper rifle's, through the scope.
    ASSERT_TRUE(WeaponBehavior::instance);
    EXPECT_EQ(WeaponBehavior::instance->name(), "Sniper rifle");
    EXPECT_EQ(WeaponBehavior::instance->Add, 10);
    EXPECT_TRUE(ZoomSliderEnabled::isZoomSliderOn);
    ASSERT_TRUE(playUntil("Hunt over: back at the menu after 1 levels won", 60 * 30))
        << lastLines();
}

TEST_F(HuntAutoplayTest, TheCommandLineNamesOnlyPlayersThereAre) {
    struct Case {
        const char* which;
        const char* problem;  // part of the line shown; empty: accepted
    };
    const Case cases[] = {
        {"hunt", ""},
        {"flight", ""},
        {"Hunt", "no such built-in player"},  // names are exact
        {"", "no such built-in player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.which);
        const auto problem = autoplay::checkAutoplay(c.which);
        if (*c.problem == '\0') {
            EXPECT_FALSE(problem);
        } else {
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

TEST_F(HuntAutoplayTest, AnUnknownPlayerIsLoggedAndNothingIsAdded) {
    autoplay::attachAutoplay(rt(), "chess");
    EXPECT_FALSE(rt().service<HuntAutoplay>());
    EXPECT_FALSE(rt().service<FlightAutoplay>());
    EXPECT_TRUE(
        logged("wildshot: --autoplay chess: no such built-in player (there are: hunt, "
               "flight, menu)"));
}

}  // namespace
