#pragma once
// When the on-screen sticks and buttons are up: a phone or tablet needs them, a desktop
// with a mouse and keys only loses a third of its view to them.

#include <cstdint>

namespace engine {

enum class TouchControlsMode : std::uint8_t {
    Auto,    // up once a finger has touched the screen, hidden until then
    Always,  // up from the start (a touch screen that also has a mouse)
    Never,   // never up, even after a touch
};

}  // namespace engine
