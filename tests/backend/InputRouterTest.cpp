// Window events as the router hands them to the engine: Escape is a key like the others,
// and the pad's back buttons hold it beside the keyboard's. Events are made by hand; no
// window or pad is opened.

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
        router.handle(e, state.feed(), nullptr, {}, r);
        return r;
    }
    bool escapeHeld() const { return state.key(KeyCode::Escape); }

    engine::InputState state;
    backend::InputRouter router;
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

}  // namespace
