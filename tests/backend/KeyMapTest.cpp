/*
 * Pins how SDL's key, pad, axis and pointer values turn into the ones the engine reads. The
 * conversions are called directly with plain numbers, so no window, pad or event is needed. All
 * but the mouse button test walk a table of cases, with a scoped trace saying which row is
 * running. The checks are non-fatal, so one wrong row does not hide the rows after it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "backend/KeyMap.h"

namespace {

using engine::KeyCode;

TEST(KeyMapTest, SdlKeysBecomeEngineKeys) {
    struct Case {
        int sdl;
        KeyCode key;
    };
    // Letters keep their character code, but SDL's arrow and keypad codes carry a high marker bit
    // and cannot pass through as they are, hence the rows that spell out the engine's number. A
    // key with no counterpart must come out as None.
    const Case cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_e, static_cast<KeyCode>(101)},  // the game's "use" key by its character code
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_7, KeyCode::Alpha7},
        {SDLK_COMMA, KeyCode::Comma},
        {SDLK_UP, static_cast<KeyCode>(273)},
        {SDLK_DOWN, static_cast<KeyCode>(274)},
        {SDLK_RIGHT, static_cast<KeyCode>(275)},
        {SDLK_LEFT, static_cast<KeyCode>(276)},
        {SDLK_KP_MINUS, static_cast<KeyCode>(269)},  // collective down
        {SDLK_KP_PLUS, static_cast<KeyCode>(270)},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, KeyCode::Keypad1},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_LSHIFT, static_cast<KeyCode>(304)},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_VOLUMEUP, KeyCode::None},  // no such key in the game
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_EQ(backend::keyFromSdl(c.sdl), c.key);
    }
}

TEST(KeyMapTest, PadAxesComeOutYUpWithTriggersFromZero) {
    struct Case {
        int axis;
        int raw;
        const char* name;
        float value;
    };
    // Both Y axes change sign while X axes and triggers keep theirs: righty at 16384 is about half
    // of 32767, so 0.5, and comes out as -0.5.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, "leftx", 1},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, "leftx", -1},  // never past full deflection
        {SDL_CONTROLLER_AXIS_LEFTY, -32767, "lefty", 1},   // stick pushed up: SDL says negative
        {SDL_CONTROLLER_AXIS_RIGHTY, 16384, "righty", -0.5f},
        {SDL_CONTROLLER_AXIS_RIGHTX, 0, "rightx", 0},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, "righttrigger", 1},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, "lefttrigger", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(backend::gamepadAxisFromSdl(c.axis), c.name);
        // The tolerance leaves room for the uneven raw range, which reaches -32768 on one side but
        // 32767 on the other.
        EXPECT_NEAR(backend::gamepadAxisValue(c.axis, c.raw), c.value, 1e-3);
    }
}

TEST(KeyMapTest, PadButtonsUseTheEngineNames) {
    struct Case {
        int button;
        const char* name;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "a"},
        {SDL_CONTROLLER_BUTTON_START, "start"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "leftshoulder"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "dpup"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "dpright"},
        {SDL_CONTROLLER_BUTTON_GUIDE, ""},  // the game has no use for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(backend::gamepadButtonFromSdl(c.button), c.name);
    }
}

TEST(KeyMapTest, BAndStartAreTheBackKey) {
    struct Case {
        int button;
        KeyCode key;
    };
    // Two buttons share one key, so a release of one does not mean the key is up; the router has
    // to keep track of who still holds it.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_A, KeyCode::None},     // it clicks the focused button instead
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::None},  // "back" on the pad is select, not Escape
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(backend::keyFromGamepadButton(c.button), c.key);
    }
}

// A click on the top row of a 720-pixel window must land inside a full-screen panel
// (y 0 to 720, far edge open), and the bottom row at 0.
TEST(KeyMapTest, PointerOriginMovesToTheBottomLeft) {
    struct Case {
        float x, y;
        engine::Vec2 expected;
    };
    // The new y is height - 1 - y: row 100 gives 720 - 1 - 100 = 619. Without the extra 1 the top
    // row would give 720, just outside the panel. x is unchanged.
    const Case cases[] = {
        {0, 0, {0, 719}},
        {0, 719, {0, 0}},
        {640, 360, {640, 359}},
        {1279, 100, {1279, 619}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        const engine::Vec2 p = backend::pointerFromWindow(c.x, c.y, 720);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

// SDL counts left, middle, right from 1, while the engine counts from 0 with right before middle.
// Subtracting one is therefore not enough: right goes from 3 to 1 and middle stays 2, though X2
// does go from 5 to 4.
TEST(KeyMapTest, MouseButtonsFollowTheEngineOrder) {
    EXPECT_EQ(backend::pointerButtonFromSdl(SDL_BUTTON_LEFT), 0);
    EXPECT_EQ(backend::pointerButtonFromSdl(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(backend::pointerButtonFromSdl(SDL_BUTTON_MIDDLE), 2);
    EXPECT_EQ(backend::pointerButtonFromSdl(SDL_BUTTON_X2), 4);
}

}  // namespace
