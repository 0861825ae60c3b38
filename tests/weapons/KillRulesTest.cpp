// What a shot does to a hunted target: which hits count, how much of the health bar
// each takes by kind, level and game speed, and when the bar is empty.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Time.h"
#include "engine/store/PrefsStore.h"
#include "game/PrefKeys.h"
#include "game/mainmenu.h"
#include "weapons/HuntFixture.h"

namespace {

using testing_support::Target;
using testing_support::TargetPlan;
using Kind = ShotTargetKind;

// Each test gets a fresh fixture, but the cases looped over inside one test share it, so a loop
// that builds targets destroys each before the next takes its place.
class KillRulesTest : public testing_support::HuntFixture {};

TEST_F(KillRulesTest, AShotIntoAnythingNotTaggedFleshChangesNothing) {
    struct Case {
        const char* what;
        TargetPlan plan;
    };
    TargetPlan untaggedStag;
    untaggedStag.tag = "Untagged";
    untaggedStag.kinds = {Kind::Stag};
    TargetPlan tree;
    tree.tag = "Tree";
    tree.hasBody = false;
    const std::vector<Case> cases = {
        {"a stag whose collider is not tagged", untaggedStag},
        {"a tree with a bar of its own", tree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from values other than zero lets a loss or a reset show up as well as a gain.
        engine::Prefs::setInt(prefkeys::kTotalPoints, 1000);
        gamecontroller::total_ = 3;
        const Target t = target(c.plan);
        // Proves that the ray really meets the target; otherwise the checks below would also pass
        // for shots that simply missed.
        ASSERT_EQ(inSights(), t.box);
        shoot(3);
        EXPECT_FLOAT_EQ(t.bar->value(), 1);
        // The tree has no kinds, so of() returns null for it and this check applies to the stag
        // alone.
        if (ShotTarget* stag = t.of(Kind::Stag)) {
            EXPECT_EQ(stag->firstshoot, 0);
        }
        EXPECT_EQ(WeaponBehavior::DieCount, 0);
        EXPECT_EQ(gun().killed_, 0);
        EXPECT_EQ(gun().Add, 0);
        EXPECT_EQ(gun().counter, 0);
        EXPECT_EQ(engine::Prefs::getInt(prefkeys::kTotalPoints), 1000);
        EXPECT_EQ(gamecontroller::total_, 3);
        EXPECT_TRUE(t.box->enabled());
        world().destroy(*t.object);
        step();
    }
}

TEST_F(KillRulesTest, EachKindTakesItsShareOfTheBarPerHitAndTheChallengeLevelsTakeItAll) {
    struct Case {
        const char* what;
        int level;
        std::vector<Kind> kinds;
        int hitsSurvived;                     // then one more kills; -1: never killed
        // For the stag that is a tank too, one hit takes 0.5 and 0.1 together and leaves 0.4. The
        // second hit would go to -0.2, and the bar is expected to stop at 0.
        float barLeft;                        // after the hits survived
        // In an ordinary level every hit adds one and the kill adds one more: a stag has 2 hits +
        // 1 = 3, a tank 10 hits + 1 = 11. In the challenge levels, which have negative numbers,
        // hits are not counted and the kill alone gives 1.
        std::vector<float> firstshootAtKill;  // per kind, after the killing hit
    };
    const std::vector<Case> cases = {
        {"a stag: 0.5 a hit, one more count at the kill", 1, {Kind::Stag}, 1, 0.5f, {3}},
        {"a tank: 0.1 a hit", 1, {Kind::Tank}, 9, 0.1f, {11}},
        {"a helicopter: 0.1 a hit", 1, {Kind::Helicopter}, 9, 0.1f, {11}},
        // Both kinds' shares come off, but only the first kind counts the kill.
        {"a stag that is a tank too", 4, {Kind::Stag, Kind::Tank}, 1, 0.4f, {3, 2}},
        {"a stag in the challenge's first stage", -1, {Kind::Stag}, 0, 1, {1}},
        {"a tank in the challenge's second stage", -2, {Kind::Tank}, 0, 1, {1}},
        {"a helicopter in the challenge", -1, {Kind::Helicopter}, 0, 1, {1}},
        {"flesh of no kind in the challenge", -2, {}, 0, 1, {}},
        {"flesh of no kind in an ordinary level", 2, {}, -1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mainmenu::currentlevel = c.level;
        // This static outlives each case, so it is cleared to let the check for 1 below count this
        // case's kill alone.
        WeaponBehavior::DieCount = 0;
        TargetPlan plan;
        plan.kinds = c.kinds;
        plan.muzzle = true;
        const Target t = target(plan);
        // Twelve hits are more than the ten that empty a tank's or a helicopter's bar, so a full
        // bar afterwards shows that nothing was taken at all.
        const int survived = c.hitsSurvived < 0 ? 12 : c.hitsSurvived;
        shoot(survived);
        // Nine subtractions of 0.1 gather rounding error in a float, hence the tolerance.
        EXPECT_NEAR(t.bar->value(), c.barLeft, 1e-5f);
        EXPECT_EQ(WeaponBehavior::DieCount, 0);
        EXPECT_TRUE(t.box->enabled());
        for (Kind k : c.kinds)
            EXPECT_FLOAT_EQ(t.of(k)->firstshoot, c.level < 0 ? 0.0f : float(survived));
        if (c.hitsSurvived >= 0) {
            shoot();
            EXPECT_EQ(WeaponBehavior::DieCount, 1);
            EXPECT_FLOAT_EQ(t.bar->value(), 0);
            // A kill turns the box off, so the gun's ray no longer meets it on the dead target.
            EXPECT_FALSE(t.box->enabled());
            for (std::size_t i = 0; i < c.kinds.size(); ++i)
                EXPECT_FLOAT_EQ(t.of(c.kinds[i])->firstshoot, c.firstshootAtKill[i]);
        }
        world().destroy(*t.object);
        step();
    }
}

// The share taken by a hit scales with the time scale: at 0.5 a stag loses 0.5 x 0.5 = 0.25 and
// keeps 0.75, and at 0 it loses nothing, even in the challenge where a hit normally takes the
// whole bar. Whether the bar is empty is judged apart from that, so a bar already at 0 still gives
// a kill.
TEST_F(KillRulesTest, AtAPausedGameHitsTakeNothingButAnEmptyBarStillKills) {
    struct Case {
        const char* what;
        float timeScale;
        int level;
        float bar;
        float barAfter;
        bool killed;
    };
    const std::vector<Case> cases = {
        {"paused, a full bar", 0, 1, 1, 1, false},
        {"paused, an empty bar", 0, 1, 0, 0, true},
        {"the kit's slow motion takes half a stag's share", 0.5f, 1, 1, 0.75f, false},
        {"paused in the challenge", 0, -1, 1, 1, false},
        {"paused in the challenge, an empty bar", 0, -2, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mainmenu::currentlevel = c.level;
        WeaponBehavior::DieCount = 0;
        TargetPlan plan;
        plan.kinds = {Kind::Stag};
        plan.bar = c.bar;
        plan.muzzle = true;
        const Target t = target(plan);
        // The scale is changed around the shot alone, so the target's set-up and the step that
        // ends the case run at normal speed.
        engine::Time::setTimeScale(c.timeScale);
        shoot();
        engine::Time::setTimeScale(1);
        EXPECT_FLOAT_EQ(t.bar->value(), c.barAfter);
        EXPECT_EQ(WeaponBehavior::DieCount, c.killed ? 1 : 0);
        // The hit counts on the stag even when it takes nothing off the bar.
        const float hits = c.level < 0 ? 0.0f : 1.0f;
        // An empty bar in level 1 gives 1 for the hit and 1 for the kill, so 2; in level -2 the
        // hit is not counted and the result is 1.
        EXPECT_FLOAT_EQ(t.of(Kind::Stag)->firstshoot, hits + (c.killed ? 1.0f : 0.0f));
        world().destroy(*t.object);
        step();
    }
}

TEST_F(KillRulesTest, AFleshTargetWithoutItsPartsIsReportedByNameAndIgnored) {
    struct Case {
        const char* what;
        TargetPlan plan;
        const char* missing;
    };
    // Takes a pointer to one of the plan's bool members, so each case lacks exactly one part and
    // the message can be matched to it.
    auto without = [](bool TargetPlan::*part) {
        TargetPlan s;
        s.innerSphere = true;  // something to hit even without a box
        s.*part = false;
        return s;
    };
    const std::vector<Case> cases = {
        {"no bar", without(&TargetPlan::hasBar), "a health bar"},
        {"its bar on an inactive object", without(&TargetPlan::barActive), "a health bar"},
        {"no rigid body", without(&TargetPlan::hasBody), "a RigidBody"},
        {"no box", without(&TargetPlan::hasBox), "a BoxCollider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::setInt(prefkeys::kTotalPoints, 0);
        const Target t = target(c.plan);
        // The log keeps growing over the cases, so its length is taken before the shot. The shot
        // must add exactly one line, which also makes back() this case's message.
        const std::size_t before = log().lines().size();
        shoot();
        ASSERT_EQ(log().lines().size(), before + 1);
        const std::string& line = log().lines().back();
        EXPECT_NE(line.find("'Animal'"), std::string::npos) << line;
        EXPECT_NE(line.find(c.missing), std::string::npos) << line;
        // The pointer is null in the case with no bar. A bar on an inactive object still exists,
        // and although it is reported as missing it must stay full.
        if (t.bar) {
            EXPECT_FLOAT_EQ(t.bar->value(), 1);
        }
        EXPECT_EQ(WeaponBehavior::DieCount, 0);
        EXPECT_EQ(engine::Prefs::getInt(prefkeys::kTotalPoints), 0);
        world().destroy(*t.object);
        step();
    }
}

TEST_F(KillRulesTest, EveryTriggerPullAlertsTheAnimalsWhetherOrNotAShotLeaves) {
    struct Case {
        const char* what;
        int bulletsLeft;
        bool reloading;
    };
    const std::vector<Case> cases = {
        {"a shot", 5, false},
        {"an empty magazine", 0, false},
        {"during a reload", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static and stays set after the previous case; clearing it makes the check
        // depend on this trigger pull.
        gamecontroller::isFire = false;
        gun().bulletsPerClip = 10;
        // With at most 5 rounds of 10 the magazine is never full, so the reload case has rounds to
        // load.
        gun().bulletsLeft = c.bulletsLeft;
        gun().reloadTime = 0.1f;
        if (c.reloading) gun().Reload();
        // Confirms the state the case is named for; without a reload under way the third case
        // would only repeat the first.
        ASSERT_EQ(gun().reloading(), c.reloading);
        gun().Fire();
        EXPECT_TRUE(gamecontroller::isFire);
        run(0.2);  // past any reload
    }
}

}  // namespace
