/*
 * Translates SDL's numbers for keys, pad controls and mouse buttons into the engine's key codes,
 * names and indices, and flips pointer positions to y up. The functions are independent and keep
 * no state, so a press and its release translate alike. InputRouter calls them for each event and
 * tells unknown input by the None, empty name or -1 they return.
 */
#include "backend/KeyMap.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <SDL_mouse.h>

#include <algorithm>

namespace backend {

using engine::KeyCode;

engine::KeyCode keyFromSdl(int sdlKey) {
    // SDL gives printable keys their character, as the engine does; letters arrive
    // lower case whatever the shift state.
    if (sdlKey >= 32 && sdlKey < 127) {
        // 'A' (65) becomes 'a' (97), so both cases of a letter give one key code.
        if (sdlKey >= 'A' && sdlKey <= 'Z') sdlKey += 'a' - 'A';
        return static_cast<KeyCode>(sdlKey);
    }
    // Backspace, Tab, Return and Escape lie below 32 and Delete is 127, just outside the character
    // range above; the other SDL codes here lie far beyond it.
    switch (sdlKey) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            break;
    }
    // SDL numbers keypad 1-9 in a run after keypad enter, with keypad 0 after them.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sdlKey - SDLK_KP_1));
    // As with the keypad digits, this needs the engine's codes to run in the same order without
    // gaps: F5 is F1 + 4. Function keys past F12 fall through to None.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    return KeyCode::None;
}

// The views point at string literals, so they stay valid for the whole run. When a pad is removed,
// InputRouter zeroes every axis below SDL_CONTROLLER_AXIS_MAX without checking for an empty name,
// so each of SDL's six axes must keep one here.
std::string_view gamepadAxisFromSdl(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return "leftx";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "lefty";
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return "rightx";
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "righty";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "lefttrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "righttrigger";
        default:
            return {};
    }
}

float gamepadAxisValue(int sdlAxis, int raw) {
    // 32767 is full deflection both ways: -32768 would otherwise read past -1.
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // A stick pushed fully up reads -32768, is clamped to -1 and comes out as 1. Triggers rest at
    // 0, so a reading below that is cut off.
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return -v;  // SDL's y runs down
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return std::max(v, 0.0f);
        default:
            return v;
    }
}

// Buttons without a name, such as the stick clicks, come back empty, and InputRouter then sends no
// button event for them.
std::string_view gamepadButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return "a";
        case SDL_CONTROLLER_BUTTON_B:
            return "b";
        case SDL_CONTROLLER_BUTTON_X:
            return "x";
        case SDL_CONTROLLER_BUTTON_Y:
            return "y";
        case SDL_CONTROLLER_BUTTON_START:
            return "start";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "back";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "leftshoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "rightshoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "dpup";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "dpdown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "dpleft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "dpright";
        default:
            return {};
    }
}

// This comes on top of the button's own name: InputRouter sends both "b" and Escape for one press.
// As two buttons share the key, it tracks which are held and lifts Escape only with the last.
engine::KeyCode keyFromGamepadButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;
        default:
            return KeyCode::None;
    }
}

// The 1 is taken off because rows count from 0: in a window 600 high, y 0 becomes 599 and y 599
// becomes 0.
engine::Vec2 pointerFromWindow(float x, float y, int height) {
    return {x, static_cast<float>(height - 1) - y};
}

// SDL counts middle before right, the engine right before middle, so subtracting 1 would swap
// them. Left must stay 0: InputRouter captures the pointer on button 0 and sends touches as it. It
// also uses -1 for "no button kept", so it drops unknown buttons before comparing.
int pointerButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

}  // namespace backend
