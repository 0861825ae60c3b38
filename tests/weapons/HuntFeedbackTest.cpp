// What the HUD tells the player of the gun: a hit marker for every shot that lands on an
// animal (in the kill colour for a kill), a message with the points for every kill, and
// the magazine with its reload bar. The range is HuntFixture's; the HUD's pieces are made
// in code, as the hunting scene has them.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "weapons/AmmoCounter.h"
#include "weapons/HitMarker.h"
#include "weapons/HuntFixture.h"
#include "weapons/KillMessage.h"

namespace {

using testing_support::TargetPlan;

class HuntFeedbackTest : public testing_support::HuntFixture {
protected:
    HuntFeedbackTest() {
        engine::SceneObject& m = world().createObject("HitMarker");
        marker = &m.addComponent<HitMarker>();
        markerImage =
            &world().createObject("Tick", &m.transform()).addComponent<engine::ui::Image>();
        engine::SceneObject& k = world().createObject("KillMessage");
        killText = &k.addComponent<engine::ui::Text>();
        message = &k.addComponent<KillMessage>();
        step();
    }

    // A stag whose bar takes two hits (0.5 each at normal speed).
    testing_support::Target stag() {
        TargetPlan plan;
        plan.kinds = {ShotTargetKind::Stag};
        plan.muzzle = true;
        plan.animation = true;
        return target(plan);
    }
    // Shoots once and lets the HUD see it.
    void shootAndLook() {
        shoot();
        step();
    }
    bool killShown() const { return killText->color.a > 0.99f; }

    HitMarker* marker = nullptr;
    engine::ui::Image* markerImage = nullptr;
    KillMessage* message = nullptr;
    engine::ui::Text* killText = nullptr;
};

TEST_F(HuntFeedbackTest, EveryHitShowsTheMarkerAndEveryKillItsPoints) {
    EXPECT_EQ(markerImage->color.a, 0) << "nothing to show yet";
    EXPECT_EQ(killText->color.a, 0);
    for (int kill = 1; kill <= 2; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        stag();
        shootAndLook();  // the first hit wounds
        EXPECT_FLOAT_EQ(markerImage->color.a, 1);
        EXPECT_EQ(markerImage->color, marker->hitColor);
        EXPECT_FALSE(marker->showingKill());
        EXPECT_FALSE(killShown());
        run(0.5);
        EXPECT_EQ(markerImage->color.a, 0) << "gone again before the next shot";

        shootAndLook();  // the second kills
        EXPECT_EQ(markerImage->color, marker->killColor);
        EXPECT_TRUE(killShown());
        EXPECT_EQ(killText->text, "+250");
        run(2);
        EXPECT_EQ(killText->color.a, 0) << "the message has gone";
    }
}

TEST_F(HuntFeedbackTest, KillsCloseTogetherAddUpOnOneMessage) {
    TargetPlan plan;
    plan.bar = 0;  // of no kind, with its bar empty: a kill at the first hit
    target(plan);
    shootAndLook();
    EXPECT_EQ(killText->text, "+250");
    step(10);
    target(plan);  // in the same spot, the first one's box being off
    shootAndLook();
    EXPECT_EQ(killText->text, "+500");
    run(2);
    target(plan);
    shootAndLook();
    EXPECT_EQ(killText->text, "+250") << "a kill after the message went is a new one";
}

TEST_F(HuntFeedbackTest, AShotThatMissesTheAnimalsShowsNothing) {
    TargetPlan plan;
    plan.tag = "Untagged";  // a rock, a tree
    target(plan);
    shootAndLook();
    EXPECT_EQ(markerImage->color.a, 0);
    EXPECT_EQ(killText->color.a, 0);
}

TEST_F(HuntFeedbackTest, TheMagazineAndTheReloadBarFollowTheGunInHand) {
    engine::SceneObject& p = world().createObject("Player");
    auto& player = p.addComponent<FPSPlayer>();
    auto& guns = p.addComponent<PlayerWeapons>();
    gun().sceneObject().transform().setParent(&p.transform());
    guns.weaponOrder = {&gun().sceneObject()};
    gun().bulletsPerClip = 10;
    gun().bulletsLeft = 10;
    gun().reloadTime = 1;
    engine::SceneObject& hud = world().createObject("Ammo");
    auto& counter = hud.addComponent<AmmoCounter>();
    counter.rounds = &hud.addComponent<engine::ui::Text>();
    engine::SceneObject& bar = world().createObject("ReloadBar", &hud.transform());
    counter.reloadBar = &bar.addComponent<engine::ui::Image>();
    counter.player = &player;
    step();
    EXPECT_EQ(counter.rounds->text, "10 / 10");
    EXPECT_FALSE(bar.activeSelf());

    shoot(3);
    step();
    EXPECT_EQ(counter.rounds->text, "7 / 10");
    gun().Reload();
    step();
    EXPECT_TRUE(bar.activeSelf());
    run(0.5);
    EXPECT_NEAR(counter.reloadBar->fillAmount, 0.5f, 0.05f);
    run(0.6);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_EQ(counter.rounds->text, "10 / 10");

    guns.weaponOrder.clear();  // between guns
    step();
    EXPECT_EQ(counter.rounds->text, "");
}

}  // namespace
