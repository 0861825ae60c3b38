// How the hunting scene sets itself up from the menu's choice: animal groups, the
// player's spot, the landscape and whether the level begins at once.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefsStore.h"
#include "game/HuntSceneFixture.h"
#include "game/PrefKeys.h"
#include "game/mainmenu.h"

namespace {

using testing_support::HuntSceneOptions;

// Loads the hunting scene under different menu choices and checks the state it comes up in. The
// choices travel through statics and stored preferences, so a test writes them first; the helper
// then sets the level and the lion preference, loads the scene and runs one step so that the
// controller has both woken and started. Results are read back from the active flags of objects
// found by name, from the controller's statics and from the log. The landscape and next-level
// statics are not touched by the helper, so a test that depends on them must set them before
// calling it.
class LevelStartTest : public testing_support::HuntSceneFixture {
protected:
    // Fresh statics and a fresh scene for the next case of a table.
    void startLevel(int level, int lion = 0, const HuntSceneOptions& options = {}) {
        mainmenu::currentlevel = level;
        // Written on each call, even for the default 0, so a table case cannot inherit the lion
        // choice stored by the case before it.
        engine::Prefs::setInt(prefkeys::kLion, lion);
        loadHunt(options);
        step();
    }

    // Whether each of the nine "<prefix>i" groups is up.
    std::vector<bool> groupsShown(const std::string& prefix) {
        std::vector<bool> out;
        for (int i = 0; i < 9; ++i) out.push_back(shown(prefix + std::to_string(i)));
        return out;
    }

    // The expected flags for one group of nine: 3 gives true at index 3 alone, and -1 gives nine
    // falses, meaning no group is up.
    static std::vector<bool> only(int group) {
        std::vector<bool> out(9, false);
        if (group >= 0) out[static_cast<std::size_t>(group)] = true;
        return out;
    }

    // The log lines that are a bare number: the random landscape's index.
    std::vector<std::string> numberLines() const {
        std::vector<std::string> out;
        // The log keeps growing over the loads of one test, so callers must compare counts or look
        // at the last entry. A line with any other character, even a minus sign or a space, is not
        // counted.
        for (const std::string& l : log().lines())
            if (!l.empty() && l.find_first_not_of("0123456789") == std::string::npos)
                out.push_back(l);
        return out;
    }
};

// Both name prefixes are checked in full, so a group left up by mistake fails as well as a missing
// one. For level 4 with lion 1, index 3 must be up under both prefixes; with lion 2, only under
// "Group".
TEST_F(LevelStartTest, EachLevelWakesItsAnimalGroupAndLionsOnlyWhenTheLionIsHunted) {
    struct Case {
        const char* what;
        int level;
        int lion;  // stored "lion"
        int wantGroup;
        bool wantLions;
    };
    const std::vector<Case> cases = {
        {"level 1, first group", 1, 0, 0, false},
        {"level 1 hunting the lion", 1, 1, 0, true},
        {"level 2", 2, 1, 1, true},
        {"level 3", 3, 0, 2, false},
        {"level 4", 4, 1, 3, true},
        {"level 5", 5, 0, 4, false},
        {"level 6", 6, 1, 5, true},
        {"level 7", 7, 0, 6, false},
        {"level 8", 8, 1, 7, true},
        {"level 9", 9, 1, 8, true},
        // Levels 9 and 10 hunt the same herd.
        {"level 10 shares group 8", 10, 1, 8, true},
        // Only exactly 1 means the lion.
        {"lion stored as 2 is not the lion", 4, 2, 3, false},
        {"level 11 has no group", 11, 1, -1, false},
        {"level 18 has no group", 18, 1, -1, false},
        {"the challenge hunt has no group", -1, 1, -1, false},
        {"level 0 has no group", 0, 1, -1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        startLevel(k.level, k.lion);
        EXPECT_EQ(groupsShown("Group"), only(k.wantGroup));
        EXPECT_EQ(groupsShown("Lions"), only(k.wantLions ? k.wantGroup : -1));
    }
}

TEST_F(LevelStartTest, ThePlayerStartsOnTheTwentyFirstSpotInEveryLevel) {
    // Spot 20 is authored at (20, 1, -40); the player at (5, 0, 5).
    for (int level : {3, 15, -1}) {
        SCOPED_TRACE(level);
        startLevel(level);
        const engine::Vec3 p = object("_First Person Controller").transform().position();
        EXPECT_FLOAT_EQ(p.x, 20);
        EXPECT_FLOAT_EQ(p.y, 1);
        EXPECT_FLOAT_EQ(p.z, -40);
    }
}

TEST_F(LevelStartTest, TheChosenEnvironmentSwitchesTheFixedLandscapesOrRevealsTouchButtons) {
    using Lands = std::array<bool, 5>;
    struct Case {
        const char* what;
        int environment;
        Lands authored;
        Lands want;
        bool wantTouch;  // touch buttons 1 and 2 revealed (0 always keeps its state)
    };
    // The authored flags differ from the wanted ones in the first two cases, so both switching on
    // and switching off are seen: choice 1 starts with Land0 up and must end with Land1 alone. In
    // the last two they are equal, so any change fails.
    const std::vector<Case> cases = {
        {"0 shows the first",
         0,
         {false, true, false, false, false},
         {true, false, false, false, false},
         false},
        {"1 shows the second",
         1,
         {true, false, false, false, false},
         {false, true, false, false, false},
         false},
        {"3 changes no landscape",
         3,
         {true, false, true, false, false},
         {true, false, true, false, false},
         true},
        {"-1 changes no landscape",
         -1,
         {false, true, false, false, false},
         {false, true, false, false, false},
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        mainmenu::environmentNumber = k.environment;
        HuntSceneOptions o;
        o.landsActive = k.authored;
        startLevel(1, 0, o);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(shown("Land" + std::to_string(i)), k.want[static_cast<std::size_t>(i)]) << i;
        EXPECT_FALSE(shown("Touch0"));
        EXPECT_EQ(shown("Touch1"), k.wantTouch);
        EXPECT_EQ(shown("Touch2"), k.wantTouch);
        // Checked against the whole log so far, so a random pick in an earlier case would fail
        // here too.
        EXPECT_TRUE(numberLines().empty());
    }
}

TEST_F(LevelStartTest, TheRandomEnvironmentShowsExactlyOneOfThePoolAndLogsIt) {
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the load because the pick is made while the level sets itself up; fixed
        // seeds make the thirty picks the same on every run.
        engine::Random::seed(seed);
        mainmenu::environmentNumber = 2;
        // Earlier rounds have left their own lines in the log, so this round's pick is recognised
        // as exactly one more.
        const auto before = numberLines().size();
        startLevel(1);
        EXPECT_FALSE(shown("Land0"));
        EXPECT_FALSE(shown("Land1"));
        std::vector<int> up;
        for (int i = 2; i <= 4; ++i)
            if (shown("Land" + std::to_string(i))) up.push_back(i);
        ASSERT_EQ(up.size(), 1u);
        const std::vector<std::string> lines = numberLines();
        ASSERT_EQ(lines.size(), before + 1);
        // The logged number is the landscape's own index, not its place in the pool: with Land3 up
        // the line is "3", not "1".
        EXPECT_EQ(lines.back(), std::to_string(up[0]));
        seen.insert(up[0]);
    }
    // Thirty seeded picks of three cover all three.
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(LevelStartTest, ALevelFromNextLevelBeginsAtOnceOneFromTheMenuWaitsForItsButton) {
    for (bool next : {false, true}) {
        SCOPED_TRACE(next);
        // Must be set before the load, since the controller takes its starting state from this
        // static.
        gamecontroller::isNext = next;
        startLevel(4);
        EXPECT_EQ(ctrl().isStartNow, next);
        ctrl().StrtaingFunctionOnGame();
        EXPECT_TRUE(ctrl().isStartNow);
    }
}

TEST_F(LevelStartTest, StartTakesTheTargetAndClearsTheFlagsAndFrozenTime) {
    // The three values set here differ from those expected after the start, so a start that left
    // the old count of 2 or the frozen time in place would fail.
    mainmenu::totalEnemy_ = 13;
    gamecontroller::total_ = 2;
    rt().time().timeScale = 0;
    startLevel(2);
    EXPECT_EQ(gamecontroller::total_, 13);
    EXPECT_EQ(gamecontroller::instance.get(), &ctrl());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(shown("Controls"));
    EXPECT_TRUE(shown("OldControls"));
    EXPECT_TRUE(ctrl().justonceads);
}

TEST_F(LevelStartTest, TheControllerAsksForAnAdWhenItIsCreated) {
    const int before = adRequests();
    mainmenu::currentlevel = 1;
    // No step follows, so the request must come from the controller waking during the load, not
    // from its start.
    loadHunt();
    EXPECT_EQ(adRequests(), before + 1);
}

TEST_F(LevelStartTest, TheMenuTakesTheInstanceAndResetsTheLandscapeWhenCreated) {
    mainmenu::environmentNumber = 2;
    engine::SceneObject& o = world().createObject("Menu");
    mainmenu& menu = o.addComponent<mainmenu>();
    // Checked before any step: the menu registers itself and puts the landscape back from 2 to 0
    // as soon as it is added.
    EXPECT_EQ(mainmenu::Instance(), &menu);
    EXPECT_EQ(mainmenu::environmentNumber, 0);
    world().destroy(o);
    step();
    EXPECT_EQ(mainmenu::Instance(), nullptr);
}

TEST_F(LevelStartTest, AScenePartsMissingAreReportedByNameWithoutStoppingTheLevel) {
    HuntSceneOptions o;
    // With one entry only index 0 exists, so the pause and fail handling below reach for entries 1
    // and 2 in vain.
    o.panels = 1;
    o.withPlayer = false;
    startLevel(3, 0, o);
    ctrl().pause();
    step(2);
    ctrl().isLevelFail = true;
    // More than one frame runs with the level failed, so the counts of 1 below also show that a
    // missing part is reported once, not per frame.
    step(2);
    const auto count = [&](const std::string& line) {
        int n = 0;
        // Whole lines are compared, and each match adds 1, so a message with other wording counts
        // as absent.
        for (const std::string& l : log().lines()) n += l == line;
        return n;
    };
    EXPECT_EQ(count("gamecontroller on 'Controller': 'player' is not set"), 1);
    EXPECT_EQ(count("gamecontroller on 'Controller': 'main_menu' has no entry 2 (it has 1)"), 1);
    EXPECT_EQ(count("gamecontroller on 'Controller': 'main_menu' has no entry 1 (it has 1)"), 1);
    // What the scene does have still works.
    EXPECT_TRUE(shown("Group2"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

}  // namespace
