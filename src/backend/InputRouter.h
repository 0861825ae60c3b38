#pragma once
// Window events into the engine's input: keyboard, mouse, gamepads (SDL's game
// controller API) and touch. The pad's "b" and "start" also hold the Escape key (the
// device's back key) as the gamepad source, so the keyboard's Escape and the pad's
// never let go of each other. The mouse turns the view only while the pointer is
// captured: a left click the window allows (mayCaptureAt) captures it, P lets it go,
// and so does the window losing focus or the game no longer asking (followGame). The
// click that captures is the window's own: the game never sees it, so taking the mouse
// fires no shot.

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
    // Turns SDL's relative mouse mode on or off; true when the driver did it. Tests give
    // their own, as they run with no window.
    using PointerGrab = std::function<bool(bool on)>;

    InputRouter();
    explicit InputRouter(PointerGrab grab);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // mayCaptureAt(pointer): whether a left click there should capture the pointer (the
    // game asked for the pointer lock and no UI is under it).
    void handle(const SDL_Event& e, engine::InputFeed feed, SDL_Window* window,
                const std::function<bool(engine::Vec2)>& mayCaptureAt, WindowRequests& out);
    // Between frames: whether the game wants the pointer captured now (it asked in the
    // frame that ended and no modal canvas is up). Not wanted, the pointer is let go at
    // once (a panel froze time); wanted again after that, it is captured again with no
    // click, as play resumes (aiming from the middle of the window again). Let go by P or
    // by the window losing focus, it waits for a click whatever the game asks.
    void followGame(bool wanted, engine::InputFeed feed, SDL_Window* window);
    bool captured() const { return captured_; }
    // Lets the pointer go for good (the window closing); a click captures it again.
    void release();

private:
    // Why the pointer is free, which decides whether the game may take it back itself.
    enum class FreedBy { Nothing, Player, Focus, Game };

    // One pad button holding a key; keys are let go when their last button is.
    struct PadKey {
        int pad;  // SDL joystick instance
        int button;
        engine::KeyCode key;
    };

    void capture();
    void letGo(FreedBy why);
    // Captured, the game's pointer sits where the crosshair is.
    static engine::Vec2 centre(SDL_Window* window);
    void padKey(PadKey held, bool down, engine::InputFeed feed);
    void releasePadKeys(int pad, engine::InputFeed feed);

    std::vector<_SDL_GameController*> pads_;
    long long touchFinger_ = -1;  // the finger that moves the pointer, -1 for none
    PointerGrab grab_;
    bool captured_ = false;
    FreedBy freedBy_ = FreedBy::Nothing;
    // The button of the press that captured the pointer, whose release the game must not
    // see either; -1 for none.
    int keptButton_ = -1;
    std::vector<PadKey> padKeysHeld_;
};

}  // namespace backend
