#pragma once
// SDL's names for keys, pad axes and buttons turned into the engine's; pointer
// positions turned from the window's top-left origin to the engine's bottom-left.

#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

namespace backend {

// The engine key for an SDL key code (SDL_Keycode); None for keys the game has no name for.
engine::KeyCode keyFromSdl(int sdlKey);

// Engine names ("leftx", "righttrigger") for SDL_GameControllerAxis values; empty for others.
std::string_view gamepadAxisFromSdl(int sdlAxis);
// An SDL axis reading (-32768..32767) as the engine wants it: -1..1 with y up positive,
// triggers 0..1.
float gamepadAxisValue(int sdlAxis, int raw);
// Engine names ("a", "dpup") for SDL_GameControllerButton values; empty for others.
std::string_view gamepadButtonFromSdl(int sdlButton);
// The key a pad button also stands for: "b" and "start" are the device's back key,
// Escape; None for the others.
engine::KeyCode keyFromGamepadButton(int sdlButton);

// Window pixel (x, y from the top-left) to the engine's pointer position in a surface
// `height` pixels high: the bottom-left pixel is (0, 0), the top-left (0, height - 1).
engine::Vec2 pointerFromWindow(float x, float y, int height);

// SDL mouse buttons (1 left, 2 middle, 3 right, 4 and 5 the side buttons) to the
// engine's (0 left, 1 right, 2 middle, 3, 4); -1 for others.
int pointerButtonFromSdl(int sdlButton);

}  // namespace backend
