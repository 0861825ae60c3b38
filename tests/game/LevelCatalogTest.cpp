// The level buttons' choices, the animal groups by level and the next level's targets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameModule.h"
#include "game/LevelCatalog.h"
#include "game/mainmenu.h"

namespace {

class LevelCatalogTest : public ::testing::Test {
protected:
    // These tests change the menu's statics with no runtime of their own; registered, the
    // game's launch defaults come back in the next runtime whatever test runs next.
    LevelCatalogTest() { registerGameTypes(); }
};

TEST_F(LevelCatalogTest, ButtonIStartsLevelIPlusOneAndTheLastStartsTheChallengeHunt) {
    // Completing level n unlocks button n, which must start level n + 1.
    const auto choices = levelChoices();
    ASSERT_EQ(choices.size(), 19u);
    for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(choices[i].level, static_cast<int>(i) + 1) << i;
    EXPECT_EQ(choices[18].level, -1);
}

TEST_F(LevelCatalogTest, ApplyingAChoiceSetsTheMenusStaticsAsItsButtonWould) {
    struct Case {
        int level, wantTarget, wantEnvironment;
    };
    const std::vector<Case> cases = {
        {1, 10, 0},   // the first button
        {7, 20, 1},   // the second landscape's first level
        {18, 25, 2},  // the last of the chain
        {-1, 5, 2},   // the challenge hunt
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        mainmenu::currentlevel = 99;
        const auto error = applyLevelChoice(k.level);
        ASSERT_FALSE(error) << *error;
        EXPECT_EQ(mainmenu::currentlevel, k.level);
        EXPECT_EQ(mainmenu::totalEnemy_, k.wantTarget);
        EXPECT_EQ(mainmenu::environmentNumber, k.wantEnvironment);
    }
}

TEST_F(LevelCatalogTest, AnUnknownLevelIsRefusedByNameAndChangesNothing) {
    for (int level : {0, 19, -2, -3}) {
        SCOPED_TRACE(level);
        mainmenu::currentlevel = 4;
        mainmenu::totalEnemy_ = 17;
        mainmenu::environmentNumber = 1;
        const auto error = applyLevelChoice(level);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, "no level " + std::to_string(level) +
                              ": the levels are 1 to 18 and -1 for the challenge hunt");
        EXPECT_EQ(mainmenu::currentlevel, 4);
        EXPECT_EQ(mainmenu::totalEnemy_, 17);
        EXPECT_EQ(mainmenu::environmentNumber, 1);
    }
}

TEST_F(LevelCatalogTest, PlayingThroughGivesEachLevelTheTargetItsButtonGives) {
    int target = findLevelChoice(1)->killTarget;
    for (int level = 1; level < kLastLevel; ++level) {
        target = nextLevelTarget(level, target);
        SCOPED_TRACE(level + 1);
        ASSERT_TRUE(findLevelChoice(level + 1));
        EXPECT_EQ(findLevelChoice(level + 1)->killTarget, target);
    }
}

TEST_F(LevelCatalogTest, AnimalGroupsByLevel) {
    struct Case {
        int level, wantGroup;
    };
    const std::vector<Case> cases = {
        {1, 0},   {2, 1},   {5, 4},  {8, 7},   {9, 8},   {10, 8},
        {11, -1}, {18, -1}, {0, -1}, {-1, -1}, {-2, -1},
    };
    for (const Case& k : cases) EXPECT_EQ(animalGroupForLevel(k.level), k.wantGroup) << k.level;
}

}  // namespace
