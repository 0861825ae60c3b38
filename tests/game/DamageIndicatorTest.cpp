// Where the damage indicator puts its mark for a blow: on the side of the ring the
// attacker stands, seen from where the player faces, for a moment after the last blow.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Quat.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/DamageIndicator.h"
#include "game/GameModule.h"
#include "kit/FPSPlayer.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class DamageIndicatorTest : public testing_support::SimFixture {
protected:
    static constexpr float kRadius = 100;

    DamageIndicatorTest() {
        registerGameTypes();
        installGameRules(rt());
        engine::SceneObject& p = world().createObject("Player");
        player = &p.addComponent<FPSPlayer>();
        const engine::ComponentType* rect = &engine::componentType<engine::ui::RectTransform>();
        engine::SceneObject& canvas = world().createObject("Canvas", nullptr, rect);
        canvas.addComponent<engine::ui::Canvas>();
        engine::SceneObject& ring = world().createObject("Ring", &canvas.transform(), rect);
        indicator = &ring.addComponent<DamageIndicator>();
        indicator->radius = kRadius;
        indicator->player = player;
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& m = world().createObject("Mark", &ring.transform(), rect);
            m.addComponent<engine::ui::Image>();
            indicator->markers.push_back(static_cast<engine::ui::RectTransform*>(&m.transform()));
        }
        step();
    }

    engine::ui::RectTransform& mark(int i) { return *indicator->markers[i]; }
    float alpha(int i) { return mark(i).sceneObject().getComponent<engine::ui::Image>()->color.a; }
    void expectAt(int i, Vec2 want) {
        EXPECT_NEAR(mark(i).anchoredPosition().x, want.x, 0.01f);
        EXPECT_NEAR(mark(i).anchoredPosition().y, want.y, 0.01f);
    }

    FPSPlayer* player = nullptr;
    DamageIndicator* indicator = nullptr;
};

TEST_F(DamageIndicatorTest, TheMarkSitsOnTheAttackersSideOfTheRing) {
    struct Case {
        const char* what;
        float playerHeading;  // degrees clockwise from north
        Vec3 attacker;
        Vec2 want;          // where the mark sits, canvas units from the ring's centre
        float wantTurnDeg;  // the mark's turn (counter-clockwise), so it lies along the ring
    };
    const std::vector<Case> cases = {
        {"ahead", 0, {0, 0, 15}, {0, kRadius}, 0},
        {"behind", 0, {0, 0, -15}, {0, -kRadius}, 180},
        {"on the left", 0, {-15, 0, 0}, {-kRadius, 0}, 90},
        {"on the right", 0, {15, 0, 0}, {kRadius, 0}, 270},
        {"above and behind: only the ground plane counts", 0, {0, 8, -3}, {0, -kRadius}, 180},
        // North of a player who faces east is on the player's left.
        {"north of a player facing east", 90, {0, 0, 15}, {-kRadius, 0}, 90},
        {"west of a player facing south", 180, {-15, 0, 0}, {kRadius, 0}, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform().setRotation(engine::Quat::euler(0, c.playerHeading, 0));
        run(indicator->showSeconds);  // the last case's mark has gone
        ASSERT_EQ(alpha(0), 0);
        ASSERT_EQ(alpha(1), 0);
        player->applyDamageFrom(1, c.attacker);
        step();
        EXPECT_FLOAT_EQ(alpha(0), 1);
        expectAt(0, c.want);
        EXPECT_NEAR(engine::math::repeat(mark(0).localEulerAngles().z, 360), c.wantTurnDeg, 0.01f);
        EXPECT_EQ(alpha(1), 0) << "one attacker, one mark";
    }
}

TEST_F(DamageIndicatorTest, TheMarkFollowsTheAttackerAndFadesAfterItsLastBlow) {
    // A stag biting from behind, every frame, while the player turns right.
    for (int f = 0; f < 30; ++f) {
        player->applyDamageFrom(0.05f, {0, 0, -15});
        player->transform().rotate({0, 1, 0}, 3, engine::Space::World);
        step();
    }
    // Facing 90 degrees clockwise of north now, so south is on the right.
    expectAt(0, {kRadius, 0});
    EXPECT_EQ(alpha(1), 0) << "the same attacker all along";
    run(indicator->showSeconds * 0.4);
    EXPECT_FLOAT_EQ(alpha(0), 1) << "still there a moment after the last bite";
    run(indicator->showSeconds * 0.7);
    EXPECT_EQ(alpha(0), 0);
}

TEST_F(DamageIndicatorTest, AttackersOnTwoSidesShowTwoMarks) {
    player->applyDamageFrom(0.05f, {-15, 0, 0});
    player->applyDamageFrom(0.05f, {15, 0, 0});
    step();
    expectAt(0, {-kRadius, 0});
    expectAt(1, {kRadius, 0});
    EXPECT_FLOAT_EQ(alpha(1), 1);
}

TEST_F(DamageIndicatorTest, ABlowFromNowhereInParticularShowsNoMark) {
    player->ApplyDamage(5);
    step();
    EXPECT_EQ(alpha(0), 0);
    EXPECT_EQ(alpha(1), 0);
}

}  // namespace
