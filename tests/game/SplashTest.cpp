// The splash's way into the menu and the hide timer, both on scaled game time.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Time.h"
#include "game/DoorSceneFixture.h"
#include "game/hideAfterSomeTime.h"

namespace {

using nlohmann::json;

class SplashTest : public testing_support::DoorSceneFixture {};

TEST_F(SplashTest, TheSplashLoadsTheMenuSixSecondsAfterItStartsWhateverTheClockWasAt) {
    struct Case {
        const char* what;
        float timeScaleBefore;
    };
    const std::vector<Case> cases = {
        {"time running", 1},
        // A paused level's home button leaves time frozen.
        {"time frozen by a paused level", 0},
        {"time slowed", 0.25f},
    };
    setScene(0, json::array({{{"name", "Splash"}, {"components", {{{"type", "testsplash"}}}}}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::setTimeScale(c.timeScaleBefore);
        loadNow(0);
        step();  // the splash starts
        EXPECT_EQ(engine::Time::timeScale(), 1);
        run(5.9);
        EXPECT_EQ(activeIndex(), 0) << "the menu came before six seconds";
        run(0.2);
        EXPECT_EQ(activeIndex(), 1);
        EXPECT_EQ(rt().scenes().activeScene().name, "0");
    }
}

TEST_F(SplashTest, TheHideTimerHidesItsObjectOnceItsDelayHasPassed) {
    struct Case {
        const char* what;
        float hideTimer;
        float timeScale;  // set once the timer has started
        // Seconds after the start it is still shown (0: no such moment), and by which it
        // is hidden (-1: never).
        double shownUntil, hiddenBy;
    };
    const std::vector<Case> cases = {
        {"after its delay", 2.5f, 1, 2.4, 2.6},
        {"with no delay, in its first frame", 0, 1, 0, 0.02},
        {"later when time runs slow", 1, 0.5f, 1.9, 2.1},
        // The delay is game time: it waits out a pause.
        {"never while time is frozen", 1, 0, 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::setTimeScale(1);
        setScene(2, json::array({{{"name", "Hint"},
                                  {"components",
                                   {{{"type", "hideAfterSomeTime"},
                                     {"fields", {{"hideTimer", c.hideTimer}}}}}}}}));
        loadNow(2);
        engine::SceneObject& hint = *find("Hint");
        step(1, 0);  // starts, with no time passing yet
        engine::Time::setTimeScale(c.timeScale);
        run(c.shownUntil);
        if (c.shownUntil > 0) {
            EXPECT_TRUE(hint.activeSelf()) << "hidden too early";
        }
        if (c.hiddenBy < 0) continue;
        run(c.hiddenBy - c.shownUntil);
        EXPECT_FALSE(hint.activeSelf()) << "still shown";
    }
}

}  // namespace
