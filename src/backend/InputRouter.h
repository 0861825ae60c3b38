#pragma once
// Window events into the engine's input: keyboard, mouse, gamepads (SDL's game
// controller API) and touch. The mouse turns the view only while the pointer is
// captured: a click into the window that lands on no UI captures it when the input
// has a "Mouse X" axis, P lets it go, and so does the window losing focus.

#include <functional>
#include <vector>

#include "engine/input/InputState.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace backend {

// What the event asks of the window itself, beyond the game's input.
struct WindowRequests {
    bool quit = false;
    bool toggleFullscreen = false;  // F11
    bool toggleStats = false;       // F3
};

class InputRouter {
public:
    InputRouter() = default;
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // mayCaptureAt(pointer): whether a left click there should capture the pointer (the
    // input reads a "Mouse X" axis and no UI is under it).
    void handle(const SDL_Event& e, engine::InputFeed feed, SDL_Window* window,
                const std::function<bool(engine::Vec2)>& mayCaptureAt, WindowRequests& out);
    bool captured() const { return captured_; }
    // Lets the pointer go (pause, focus lost, window closing).
    void release();

private:
    void capture();

    std::vector<_SDL_GameController*> pads_;
    long long touchFinger_ = -1;  // the finger that moves the pointer, -1 for none
    bool captured_ = false;
};

}  // namespace backend
