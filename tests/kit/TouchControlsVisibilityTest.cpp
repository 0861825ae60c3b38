// The on-screen controls on a desktop and on a touch screen: hidden until a finger touches
// the screen (or as the settings say), and the keys they stand for working all the while.

#include <gtest/gtest.h>

#include "engine/input/InputState.h"
#include "kit/KitFixture.h"
#include "kit/TouchControlsVisibility.h"

namespace {

using engine::TouchControlsMode;

class TouchControlsVisibilityTest : public testing_support::KitFixture {
protected:
    static constexpr engine::Vec2 kFireAt{100, 100};
    static constexpr engine::Vec2 kUseAt{300, 100};

    TouchControlsVisibilityTest() {
        fire = &touchButton("Fire", kFireAt, engine::KeyCode::None, 0);
        use = &touchButton("Use", kUseAt, engine::KeyCode::E);
        visibility = &world().createObject("Controls").addComponent<TouchControlsVisibility>();
        visibility->controls = {&fire->sceneObject(), &use->sceneObject()};
    }

    bool up() const { return fire->sceneObject().activeSelf() && use->sceneObject().activeSelf(); }
    bool down() const {
        return !fire->sceneObject().activeSelf() && !use->sceneObject().activeSelf();
    }

    TouchButton* fire = nullptr;
    TouchButton* use = nullptr;
    TouchControlsVisibility* visibility = nullptr;
};

TEST_F(TouchControlsVisibilityTest, UpByTheModeAndInAutoFromTheFirstTouchOn) {
    struct Case {
        const char* what;
        TouchControlsMode mode;
        bool upBefore, upAfterATouch;
    };
    const Case cases[] = {
        {"auto: a desktop until a finger touches the screen", TouchControlsMode::Auto, false, true},
        {"always", TouchControlsMode::Always, true, true},
        {"never", TouchControlsMode::Never, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        rt().input().setTouchControlsMode(k.mode);
        step();
        EXPECT_TRUE(k.upBefore ? up() : down());
        EXPECT_EQ(visibility->shown(), k.upBefore);
        // A mouse click where a control would be is no touch.
        pressAt(kUseAt);
        releaseAt(kUseAt);
        EXPECT_TRUE(k.upBefore ? up() : down());
        rt().input().feed().touchScreenTouched();
        step();
        EXPECT_TRUE(k.upAfterATouch ? up() : down());
        // Another run of the game starts as a desktop again.
        rt().input().setTouchControlsMode(TouchControlsMode::Never);
        step();
    }
}

TEST_F(TouchControlsVisibilityTest, HiddenControlsTakeNoClicksAndTheirKeysStillWork) {
    step();
    ASSERT_TRUE(down());
    // The click where the Use button would be is the game's, not the button's.
    pressAt(kUseAt);
    EXPECT_FALSE(use->holding());
    EXPECT_FALSE(engine::Input::key(engine::KeyCode::E));
    releaseAt(kUseAt);
    input().keyDown(engine::KeyCode::E);
    step();
    EXPECT_TRUE(engine::Input::key(engine::KeyCode::E));
    // Coming up under a held key does not let go of it, and the screen then holds it too.
    rt().input().feed().touchScreenTouched();
    step();
    ASSERT_TRUE(up());
    pressAt(kUseAt);
    EXPECT_TRUE(use->holding());
    input().keyUp(engine::KeyCode::E);
    step();
    EXPECT_TRUE(engine::Input::key(engine::KeyCode::E)) << "the screen still holds it";
    releaseAt(kUseAt);
    EXPECT_FALSE(engine::Input::key(engine::KeyCode::E));
}

}  // namespace
