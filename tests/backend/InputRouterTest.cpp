// Window events as the router hands them to the engine: Escape is a key like the others,
// the pad's back buttons hold it beside the keyboard's, and the pointer is captured and let
// go as the game asks and the player says. Events are made by hand; no window or pad is
// opened, and the pointer grab is a stand-in that records what the driver was told.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "backend/InputRouter.h"

namespace {

using engine::KeyCode;

SDL_Event keyEvent(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event clickEvent(bool down, Uint8 sdlButton = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = sdlButton;
    return e;
}

SDL_Event focusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

SDL_Event padEvent(int pad, int button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

class InputRouterTest : public ::testing::Test {
protected:
    backend::WindowRequests send(const SDL_Event& e) {
        backend::WindowRequests r;
        router.handle(
            e, state.feed(), nullptr, [this](engine::Vec2) { return clickMayCapture; }, r);
        return r;
    }
    bool escapeHeld() const { return state.key(KeyCode::Escape); }

    engine::InputState state;
    // What the driver was last told: true for the relative mouse mode.
    bool grabbed = false;
    backend::InputRouter router{[this](bool on) {
        grabbed = on;
        return true;
    }};
    // The game asks for the lock and no UI is under the pointer.
    bool clickMayCapture = true;
};

TEST_F(InputRouterTest, EscapeReachesTheGameAndOnlyClosingTheWindowQuits) {
    EXPECT_FALSE(send(keyEvent(SDLK_ESCAPE, true)).quit);
    EXPECT_TRUE(escapeHeld());
    EXPECT_FALSE(send(keyEvent(SDLK_ESCAPE, false)).quit);
    EXPECT_FALSE(escapeHeld());
    SDL_Event close{};
    close.type = SDL_QUIT;
    EXPECT_TRUE(send(close).quit);
}

TEST_F(InputRouterTest, PadBackButtonsAndTheKeyboardHoldEscapeTogether) {
    constexpr int kPad = 3, kOtherPad = 4;
    const int b = SDL_CONTROLLER_BUTTON_B, start = SDL_CONTROLLER_BUTTON_START;
    struct Step {
        const char* what;
        SDL_Event event;
        bool wantHeld;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"the pad alone",
         {{"b down", padEvent(kPad, b, true), true}, {"b up", padEvent(kPad, b, false), false}}},
        {"the pad lets go first",
         {{"escape down", keyEvent(SDLK_ESCAPE, true), true},
          {"b down", padEvent(kPad, b, true), true},
          {"b up", padEvent(kPad, b, false), true},
          {"escape up", keyEvent(SDLK_ESCAPE, false), false}}},
        {"the keyboard lets go first",
         {{"b down", padEvent(kPad, b, true), true},
          {"escape down", keyEvent(SDLK_ESCAPE, true), true},
          {"escape up", keyEvent(SDLK_ESCAPE, false), true},
          {"b up", padEvent(kPad, b, false), false}}},
        {"b and start on one pad",
         {{"b down", padEvent(kPad, b, true), true},
          {"start down", padEvent(kPad, start, true), true},
          {"b up", padEvent(kPad, b, false), true},
          {"start up", padEvent(kPad, start, false), false}}},
        {"two pads",
         {{"b down", padEvent(kPad, b, true), true},
          {"other b down", padEvent(kOtherPad, b, true), true},
          {"b up", padEvent(kPad, b, false), true},
          {"other b up", padEvent(kOtherPad, b, false), false}}},
        {"a stray release",
         {{"escape down", keyEvent(SDLK_ESCAPE, true), true},
          {"start up, never down", padEvent(kPad, start, false), true},
          {"escape up", keyEvent(SDLK_ESCAPE, false), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.what);
            send(s.event);
            EXPECT_EQ(escapeHeld(), s.wantHeld);
        }
    }
}

TEST_F(InputRouterTest, APadPulledOutLetsGoOfItsBackKey) {
    send(padEvent(7, SDL_CONTROLLER_BUTTON_START, true));
    ASSERT_TRUE(escapeHeld());
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 7;
    send(gone);
    EXPECT_FALSE(escapeHeld());
}

// The pointer through a session: each step is what happens between or within frames, then
// whether the pointer is captured and whether the game holds the left button (a trigger
// pull, or a panel's button pressed).
TEST_F(InputRouterTest, ThePointerFollowsTheGameAndThePlayer) {
    enum class Do { GameAsks, GameStops, Press, Release, KeyP, FocusLost };
    struct Step {
        Do what;
        bool wantCaptured;
        bool wantHeld;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"the click that captures fires nothing",
         {{Do::GameAsks, false, false},
          {Do::Press, true, false},
          {Do::Release, true, false},
          {Do::Press, true, true},  // the next click is the trigger
          {Do::Release, true, false}}},
        {"a panel lets go and resuming takes it back with no click",
         {{Do::GameAsks, false, false},
          {Do::Press, true, false},
          {Do::Release, true, false},
          {Do::GameStops, false, false},
          {Do::Press, false, true},  // Resume, pressed on the panel
          {Do::Release, false, false},
          {Do::GameAsks, true, false}}},
        {"the capturing click let go under a panel stays the window's",
         {{Do::GameAsks, false, false},
          {Do::Press, true, false},
          {Do::GameStops, false, false},
          {Do::Release, false, false}}},
        {"let go with P, the pointer waits for a click",
         {{Do::GameAsks, false, false},
          {Do::Press, true, false},
          {Do::Release, true, false},
          {Do::KeyP, false, false},
          {Do::GameAsks, false, false},
          {Do::Press, true, false},
          {Do::Release, true, false}}},
        {"P under a panel outlasts it",
         {{Do::GameAsks, false, false},
          {Do::Press, true, false},
          {Do::Release, true, false},
          {Do::GameStops, false, false},
          {Do::KeyP, false, false},
          {Do::GameAsks, false, false}}},
        {"after another window had focus, the pointer waits for a click",
         {{Do::GameAsks, false, false},
          {Do::Press, true, false},
          {Do::FocusLost, false, false},
          {Do::GameAsks, false, false},
          {Do::Press, true, false},
          {Do::Release, true, false},
          {Do::Press, true, true}}},
        {"a panel coming and going before the first click takes nothing",
         {{Do::GameAsks, false, false},
          {Do::GameStops, false, false},
          {Do::GameAsks, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::InputState input;
        bool grab = false;
        backend::InputRouter r{[&grab](bool on) {
            grab = on;
            return true;
        }};
        bool gameAsks = false;
        auto send = [&](const SDL_Event& e) {
            backend::WindowRequests ignored;
            r.handle(
                e, input.feed(), nullptr, [&](engine::Vec2) { return gameAsks; }, ignored);
        };
        int n = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE("step " + std::to_string(n++));
            switch (s.what) {
                case Do::GameAsks:
                case Do::GameStops:
                    gameAsks = s.what == Do::GameAsks;
                    r.followGame(gameAsks, input.feed(), nullptr);
                    break;
                case Do::Press:
                    send(clickEvent(true));
                    break;
                case Do::Release:
                    send(clickEvent(false));
                    break;
                case Do::KeyP:
                    send(keyEvent(SDLK_p, true));
                    send(keyEvent(SDLK_p, false));
                    break;
                case Do::FocusLost:
                    send(focusLost());
                    break;
            }
            EXPECT_EQ(r.captured(), s.wantCaptured);
            EXPECT_EQ(grab, s.wantCaptured) << "what the driver was told";
            EXPECT_EQ(input.pointer(0), s.wantHeld);
        }
    }
}

// A panel's button under the pointer is for the button: the click goes to the game's UI
// and takes no mouse, even while the game asks for the lock.
TEST_F(InputRouterTest, AClickOnTheUiReachesTheGameAndCapturesNothing) {
    router.followGame(true, state.feed(), nullptr);
    clickMayCapture = false;
    send(clickEvent(true));
    EXPECT_FALSE(router.captured());
    EXPECT_TRUE(state.pointerDown(0));
    send(clickEvent(false));
    EXPECT_FALSE(state.pointer(0));
}

// Only the left button captures; the right one works the scope as ever.
TEST_F(InputRouterTest, TheRightButtonNeverCaptures) {
    router.followGame(true, state.feed(), nullptr);
    send(clickEvent(true, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(router.captured());
    EXPECT_TRUE(state.pointer(1));
}

}  // namespace

namespace {

SDL_Event fingerEvent(Uint32 type, SDL_TouchID device) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = 1;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    return e;
}

// What makes the on-screen controls come up: a finger on a touch screen, not a mouse (nor
// a mouse SDL passes off as a finger).
TEST_F(InputRouterTest, OnlyAFingerOnATouchScreenMakesItATouchDevice) {
    send(clickEvent(true));
    send(clickEvent(false));
    send(fingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID));
    send(fingerEvent(SDL_FINGERUP, SDL_MOUSE_TOUCHID));
    EXPECT_FALSE(state.touchScreenSeen());
    send(fingerEvent(SDL_FINGERDOWN, 7));
    EXPECT_TRUE(state.touchScreenSeen());
    send(fingerEvent(SDL_FINGERUP, 7));
    EXPECT_TRUE(state.touchScreenSeen()) << "it stays a touch device";
}

}  // namespace
