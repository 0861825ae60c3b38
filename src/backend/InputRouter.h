#pragma once
// Window events into the engine's input: keyboard, mouse, gamepads (SDL's game
// controller API) and touch. The pad's "b" and "start" also hold the Escape key (the
// device's back key) as the gamepad source, so the keyboard's Escape and the pad's
// never let go of each other. The mouse turns the view only while the pointer is
// captured: a left click the window allows (mayCaptureAt) captures it, P lets it go,
// and so does the window losing focus or the backend seeing the game stop asking.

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
    // game asked for the pointer lock and no UI is under it).
    void handle(const SDL_Event& e, engine::InputFeed feed, SDL_Window* window,
                const std::function<bool(engine::Vec2)>& mayCaptureAt, WindowRequests& out);
    bool captured() const { return captured_; }
    // Lets the pointer go (pause, focus lost, window closing).
    void release();

private:
    // One pad button holding a key; keys are let go when their last button is.
    struct PadKey {
        int pad;  // SDL joystick instance
        int button;
        engine::KeyCode key;
    };

    void capture();
    void padKey(PadKey held, bool down, engine::InputFeed feed);
    void releasePadKeys(int pad, engine::InputFeed feed);

    std::vector<_SDL_GameController*> pads_;
    long long touchFinger_ = -1;  // the finger that moves the pointer, -1 for none
    bool captured_ = false;
    std::vector<PadKey> padKeysHeld_;
};

}  // namespace backend
