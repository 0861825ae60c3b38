// The level's summary line on the win and fail panels: kills and points from the hunt's
// events since the level started, and the game time played.

#include <gtest/gtest.h>

#include "common/SimFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/HuntEvents.h"
#include "game/LevelSummary.h"

namespace {

class LevelSummaryTest : public testing_support::SimFixture {
protected:
    LevelSummaryTest() {
        registerGameTypes();
        installGameRules(rt());
    }

    // The controller's object with the summary, and a panel's line, hidden as under a
    // panel not yet shown.
    LevelSummary& startLevel() {
        engine::SceneObject& line = world().createObject("SummaryLine");
        line.setActive(false);
        text = &line.addComponent<engine::ui::Text>();
        LevelSummary& s = world().createObject("Controller").addComponent<LevelSummary>();
        s.lines = {text};
        step();
        return s;
    }

    engine::ui::Text* text = nullptr;
};

TEST_F(LevelSummaryTest, CountsTheLevelsKillsAndGameTime) {
    HuntEvents& events = *HuntEvents::current();
    events.kill({}, 250);  // before the level: another level's kill
    step();
    LevelSummary& s = startLevel();
    events.kill({0, 0, 10}, 250);
    events.fleshHit({0, 0, 10});  // a wound is no kill
    events.playerHurt(1, std::nullopt);
    run(65);
    engine::Time::setTimeScale(0);  // the pause panel: its time does not count
    run(30);
    events.kill({0, 0, 12}, 250);
    step();
    EXPECT_EQ(s.kills(), 2);
    EXPECT_EQ(s.points(), 500);
    EXPECT_EQ(text->text, "Kills 2   Points 500   Time 1:05");
}

}  // namespace
