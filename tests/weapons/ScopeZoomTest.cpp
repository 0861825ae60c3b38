// The scope controls: into and out of the scope view with the zoom button, the zoom slider's
// ranges per weapon slot, the fine zoom, and the wheel.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/SimFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "kit/FPSPlayer.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponBehavior.h"
#include "weapons/SliderZoom.h"
#include "weapons/WeaponsModule.h"
#include "weapons/ZoomSliderEnabled.h"
#include "weapons/Zoomhold.h"

namespace {

// Drives the scope controls in a simulated world and reads the outcome off the camera, the sliders
// and the zoomFOV of the guns. player() builds the rig that every test but the one of the range
// table stands on, and leaves its parts in the fixture's pointers. A test then changes an input, a
// slider or the weapon slot, usually lets a frame pass with step(), and checks what the components
// made of it. Whether the scope view is on is held in the static
// ZoomSliderEnabled::isZoomSliderOn, which some tests set directly instead of pressing the button.
class ScopeZoomTest : public testing_support::SimFixture {
protected:
    ScopeZoomTest() {
        registerWeaponsTypes();
        installWeaponsServices(rt());
    }

    engine::ui::Slider& slider(const std::string& name, float low, float high) {
        engine::SceneObject& o = world().createObject(name);
        auto& s = o.addComponent<engine::ui::Slider>();
        s.setMinValue(low);
        s.setMaxValue(high);
        // The handle starts at the top: slider("ZoomSlider", 15, 75) stands at 75, the same angle
        // player() gives the camera.
        s.setValue(high);
        return s;
    }
    // The player with its camera and scope, eight weapon slots each with a gun.
    void player() {
        engine::SceneObject& p = world().createObject("Player");
        // Inactive while it is being wired, so that the components under it wake with their
        // references already set.
        p.setActive(false);
        fps = &p.addComponent<FPSPlayer>();
        weapons = &p.addComponent<PlayerWeapons>();
        engine::SceneObject& cam = world().createObject("Camera", &p.transform());
        camera = &cam.addComponent<engine::Camera>();
        camera->fieldOfView = 75;
        scope = &cam.addComponent<ZoomSliderEnabled>();
        zoom = &slider("ZoomSlider", 15, 75);
        zoom->sceneObject().setActive(false);
        scope->zoomSlid = zoom;
        for (int i = 0; i < 4; ++i) {
            models.push_back(&world().createObject("Model" + std::to_string(i)));
            scope->HideGuns.emplace_back(models.back());
        }
        // Slots 0 to 7; a gun's index in guns is also its index in weaponOrder, which lets the
        // tests use one number for both.
        for (int i = 0; i < 8; ++i) {
            engine::SceneObject& g =
                world().createObject("Gun" + std::to_string(i), &cam.transform());
            guns.push_back(&g.addComponent<WeaponBehavior>());
            weapons->weaponOrder.emplace_back(&g);
        }
        p.setActive(true);
        step();
    }
    // The range comes from the player's current weapon, but the angle is written to the gun this
    // component sits on. The two need not be the same slot.
    SliderZoom& sliderZoomOn(int slot, engine::ui::Slider& s) {
        engine::SceneObject& g = guns[static_cast<std::size_t>(slot)]->sceneObject();
        auto& z = g.addComponent<SliderZoom>();
        z.playerweapon = weapons;
        z.ZoomSlider = &s;
        return z;
    }
    // Press and release each get a frame of their own, so a following press is seen as a new one.
    void pressZoomButton() {
        input().pointerDown(1);
        step();
        input().pointerUp(1);
        step();
    }
    // One hidden model is enough for false.
    bool modelsShown() const {
        for (auto* m : models)
            if (!m->activeSelf()) return false;
        return true;
    }

    // Null until player() has run.
    FPSPlayer* fps = nullptr;
    PlayerWeapons* weapons = nullptr;
    engine::Camera* camera = nullptr;
    ZoomSliderEnabled* scope = nullptr;
    engine::ui::Slider* zoom = nullptr;
    std::vector<engine::SceneObject*> models;
    std::vector<WeaponBehavior*> guns;
};

TEST_F(ScopeZoomTest, TheZoomButtonTurnsTheScopeViewOnAndOffWithinTheFrame) {
    player();
    EXPECT_FALSE(ZoomSliderEnabled::isZoomSliderOn);
    input().pointerDown(1);
    step();
    EXPECT_TRUE(ZoomSliderEnabled::isZoomSliderOn);
    EXPECT_FALSE(modelsShown());
    EXPECT_TRUE(zoom->sceneObject().activeSelf());
    EXPECT_EQ(camera->fieldOfView, ZoomSliderEnabled::kScopedFieldOfView);
    // The release needs its own frame, or the second pointerDown would look like the same press
    // still held and the view would not toggle back.
    input().pointerUp(1);
    step();
    input().pointerDown(1);
    step();
    EXPECT_FALSE(ZoomSliderEnabled::isZoomSliderOn);
    EXPECT_TRUE(modelsShown());
    EXPECT_FALSE(zoom->sceneObject().activeSelf());
    EXPECT_EQ(camera->fieldOfView, ZoomSliderEnabled::kOpenFieldOfView);
}

TEST_F(ScopeZoomTest, TheKitLeavingTheZoomItselfKeepsTheScopeView) {
    player();
    pressZoomButton();
    // The view follows the scope's own flag, not the kit's zoom state, so ending the latter must
    // not close the slider.
    fps->cancelZoom();  // what a reload or a switch does
    step();
    EXPECT_TRUE(ZoomSliderEnabled::isZoomSliderOn);
    EXPECT_TRUE(zoom->sceneObject().activeSelf());
}

TEST_F(ScopeZoomTest, TheSliderSetsTheViewOnlyWhileScoped) {
    player();
    scope->SliderFunction();
    zoom->setValue(40);
    scope->SliderFunction();
    EXPECT_EQ(camera->fieldOfView, 75);
    // The slider already stands at 40 from the call that had no effect; with the flag on, the same
    // value now reaches the camera.
    ZoomSliderEnabled::isZoomSliderOn = true;
    step();
    scope->SliderFunction();
    EXPECT_EQ(camera->fieldOfView, 40);
}

TEST_F(ScopeZoomTest, TheWheelMovesTheZoomSliderWhileScoped) {
    player();
    ZoomSliderEnabled::isZoomSliderOn = true;
    step();
    // One wheel unit is one degree: 75 - 3 = 72. Scrolling back by 10 would give 82, which stops
    // at 75.
    input().scroll(3);  // away from the player: a narrower view
    step();
    EXPECT_EQ(zoom->value(), 72);
    input().scroll(-10);
    step();
    EXPECT_EQ(zoom->value(), 75) << "never past the slider's top";
}

TEST_F(ScopeZoomTest, EachWeaponSlotHasItsZoomRange) {
    struct Case {
        int slot;
        std::optional<SliderZoom::Range> range;
    };
    // Slots 8 and -1 lie outside the eight slots and must give no range rather than read past an
    // end.
    const std::vector<Case> cases = {{0, std::nullopt}, {1, std::nullopt}, {2, {{50, 65}}},
                                     {3, {{50, 55}}},   {6, {{50, 55}}},   {7, {{15, 30}}},
                                     {8, std::nullopt}, {-1, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto got = SliderZoom::rangeForSlot(c.slot);
        // Fatal on a mismatch, because the lines below read c.range on the strength of got alone.
        ASSERT_EQ(got.has_value(), c.range.has_value());
        if (got) {
            EXPECT_EQ(got->min, c.range->min);
            EXPECT_EQ(got->max, c.range->max);
        }
    }
}

TEST_F(ScopeZoomTest, SwitchingFromSlot7ToSlot2MovesTheRangeAndTheGunFollowsTheClampedValue) {
    player();
    engine::ui::Slider& s = slider("PerWeapon", 0, 100);
    // The component is on gun 0 throughout, so guns[0] gets the angle although slots 7 and 2 are
    // the ones selected.
    SliderZoom& z = sliderZoomOn(0, s);
    weapons->currentWeapon = 7;
    step();
    EXPECT_EQ(s.minValue(), 15);
    EXPECT_EQ(s.maxValue(), 30);
    s.setValue(20);
    step();
    EXPECT_EQ(guns[0]->zoomFOV, 20);
    // The handle is at 20, below the new range of 50 to 65, so it is lifted to 50 and the gun
    // takes 50 in the same frame.
    weapons->currentWeapon = 2;
    step();
    EXPECT_EQ(s.minValue(), 50);
    EXPECT_EQ(s.maxValue(), 65);
    EXPECT_EQ(guns[0]->zoomFOV, 50);
    (void)z;
}

TEST_F(ScopeZoomTest, DisablingItAtSlot3LeavesTheGunAtTheTopOfItsRange) {
    player();
    engine::ui::Slider& s = slider("PerWeapon", 0, 100);
    SliderZoom& z = sliderZoomOn(3, s);
    weapons->currentWeapon = 3;
    guns[3]->sceneObject().setActive(true);  // in hand
    s.setValue(51);
    step();
    EXPECT_EQ(guns[3]->zoomFOV, 51);
    // Takes effect at once, with no frame in between: handle and gun both jump from 51 to 55, the
    // top of slot 3's range of 50 to 55.
    z.setEnabled(false);
    EXPECT_EQ(guns[3]->zoomFOV, 55);
    EXPECT_EQ(s.value(), 55);
}

TEST_F(ScopeZoomTest, TheFineZoomHandleAtTheBottomTakesTenDegreesOffAndStaysThere) {
    player();
    auto& hold = world().createObject("FineZoom").addComponent<Zoomhold>();
    hold.fps = fps;
    // Starts at 100, far above the gun's angle, so the first frame has to bring both the range and
    // the handle down to 30.
    engine::ui::Slider& fine = slider("Fine", 0, 100);
    hold.sliderVAlues = &fine;
    weapons->currentWeapon = 4;
    guns[4]->zoomFOV = 30;
    fps->zoomed = true;
    step();
    // The range hangs from the gun's present angle: its top is that angle, 30, and its bottom ten
    // degrees less, 20.
    EXPECT_EQ(fine.maxValue(), 30);
    EXPECT_EQ(fine.minValue(), 20);
    EXPECT_EQ(guns[4]->zoomFOV, 30);
    EXPECT_EQ(log().lines().back(), "30");
    fine.setValue(fine.minValue());
    step();
    EXPECT_EQ(guns[4]->zoomFOV, 20);
    // The range has moved down with it: the handle is at the top and the angle holds.
    step();
    EXPECT_EQ(fine.maxValue(), 20);
    EXPECT_EQ(fine.value(), 20);
    EXPECT_EQ(guns[4]->zoomFOV, 20);
}

TEST_F(ScopeZoomTest, NotZoomedTheFineZoomLeavesTheAngleAlone) {
    player();
    auto& hold = world().createObject("FineZoom").addComponent<Zoomhold>();
    hold.fps = fps;
    // The handle stands at 5, so an angle taken from this slider would show up at once against the
    // gun's 30.
    engine::ui::Slider& fine = slider("Fine", 0, 5);
    hold.sliderVAlues = &fine;
    guns[0]->zoomFOV = 30;
    step();
    EXPECT_EQ(guns[0]->zoomFOV, 30);
}

}  // namespace
