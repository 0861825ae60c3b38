// The player's scope (the zoom button, the camera's view through the gun's zoom angle)
// and the kit's own damage over time.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "kit/KitFixture.h"
#include "kit/PlayerWeapons.h"

namespace {

// Builds a player with an eye camera and one gun, then drives the scope with pointer button 1 and
// the drain with game time. Clicks change the player's zoomed flag and the camera's field of view,
// and the fixture's zoomToggles and deaths record what the game was told. The camera starts at 60
// and the gun zooms to 20, so the two states cannot be confused.
class PlayerZoomTest : public testing_support::KitFixture {
protected:
    PlayerZoomTest() {
        engine::SceneObject& p = world().createObject("Player");
        engine::SceneObject& eye = world().createObject("Eye", &p.transform());
        camera_ = &eye.addComponent<engine::Camera>();
        camera_->fieldOfView = 60;
        engine::SceneObject& g = world().createObject("Sniper", &eye.transform());
        gun_ = &g.addComponent<WeaponBehavior>();
        gun_->zoomFOV = 20;
        auto& guns = p.addComponent<PlayerWeapons>();
        // The gun hangs below the eye, not directly below the player, and is in the list before
        // the first step runs.
        guns.weaponOrder = {&g};
        player_ = &p.addComponent<FPSPlayer>();
        step();
    }
    // Down and up get a frame each, so that consecutive calls count as separate presses and toggle
    // again.
    void clickRight() {
        input().pointerDown(1);
        step();
        input().pointerUp(1);
        step();
    }

    engine::Camera* camera_ = nullptr;
    WeaponBehavior* gun_ = nullptr;
    FPSPlayer* player_ = nullptr;
};

TEST_F(PlayerZoomTest, TheZoomButtonTogglesTheScopeAndTellsTheGame) {
    ASSERT_TRUE(player_->PlayerWeaponsComponent);  // found below the player
    struct Case {
        bool zoomed;
        float fieldOfView;
    };
    const std::vector<Case> clicks = {{true, 20}, {false, 60}, {true, 20}};
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        SCOPED_TRACE(i);
        clickRight();
        EXPECT_EQ(player_->zoomed, clicks[i].zoomed);
        EXPECT_FLOAT_EQ(camera_->fieldOfView, clicks[i].fieldOfView);
    }
    EXPECT_EQ(zoomToggles, (std::vector<bool>{true, false, true}));
}

TEST_F(PlayerZoomTest, TheScopeFollowsTheGunsZoomAngleWhileZoomed) {
    clickRight();
    // Changed with the scope already up, so the new angle arrives only if the view is refreshed
    // while zoomed and not just at the click.
    gun_->zoomFOV = 12;
    step();
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 12);
}

TEST_F(PlayerZoomTest, AReloadLeavesTheScopeWithoutTellingTheGame) {
    clickRight();
    // One round short of nothing, so the magazine is not full and there is something to reload.
    gun_->bulletsLeft = 1;
    gun_->Reload();
    step();
    EXPECT_FALSE(player_->zoomed);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 60);
    // The single entry is from the click; leaving the scope through the reload adds none.
    EXPECT_EQ(zoomToggles, (std::vector<bool>{true}));
}

TEST_F(PlayerZoomTest, TheKitsDamageOverTimeKillsOnceWhenItTakesThePlayerBelowOne) {
    struct Case {
        const char* what;
        float hitPoints;
        float drain;
        float after;  // hit points after 1 s
        int deaths;
    };
    // In the first case 3 points at 4 a second reach 1 after 0.5 s. Its -1 is no exact forecast:
    // being below 1 merely selects the range check further down.
    const std::vector<Case> cases = {
        {"draining away", 3, 4, -1, 1},  // below 1 after 0.5 s, then no further
        {"a slow drain leaves the player alive", 10, 4, 6, 0},
        {"no drain", 10, 0, 10, 0},
        {"already down: neither drained nor killed again", 0.5f, 4, 0.5f, 0},
    };
    // The same player serves all cases, so the death count, hit points and drain are set afresh
    // for each.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deaths = 0;
        player_->hitPoints = c.hitPoints;
        player_->healthDrainPerSecond = c.drain;
        run(1);
        if (c.after < 1 && c.hitPoints >= 1) {
            EXPECT_LT(player_->hitPoints, 1);
            // The last frame may overshoot by one frame's drain: at 60 frames a second that is 4 /
            // 60, about 0.067, so the points must stay above roughly 0.933.
            EXPECT_GT(player_->hitPoints, 1 - c.drain / 60 - 1e-4f);  // stopped at once
        } else {
            // The player who starts at 0.5 is also checked here, since nothing may be taken from
            // someone already down.
            EXPECT_NEAR(player_->hitPoints, c.after, 1e-3f);
        }
        EXPECT_EQ(deaths, c.deaths);
    }
}

}  // namespace
