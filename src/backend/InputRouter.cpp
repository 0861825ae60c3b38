#include "backend/InputRouter.h"

#include <SDL.h>

#include <algorithm>

#include "backend/KeyMap.h"

namespace backend {

using engine::InputSource;
using engine::KeyCode;

InputRouter::InputRouter()
    : InputRouter(
          [](bool on) { return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0; }) {}

InputRouter::InputRouter(PointerGrab grab) : grab_(std::move(grab)) {}

InputRouter::~InputRouter() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

void InputRouter::capture() {
    if (grab_(true)) captured_ = true;
}

void InputRouter::letGo(FreedBy why) {
    if (captured_) {
        grab_(false);
        freedBy_ = why;
    } else if (why != FreedBy::Game) {
        // The player's own say (P, another window) outlasts the game's: a panel coming and
        // going meanwhile must not take the mouse back.
        freedBy_ = why;
    }
    captured_ = false;
}

void InputRouter::release() { letGo(FreedBy::Nothing); }

void InputRouter::followGame(bool wanted, engine::InputFeed feed, SDL_Window* window) {
    if (!wanted) {
        letGo(FreedBy::Game);
        return;
    }
    if (captured_ || freedBy_ != FreedBy::Game) return;
    capture();
    // Until the mouse moves, the pointer would stay on the panel's button just clicked,
    // and a press there is the UI's, not the gun's.
    if (captured_) feed.pointerPosition(centre(window));
}

engine::Vec2 InputRouter::centre(SDL_Window* window) {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w / 2), static_cast<float>(h / 2)};
}

void InputRouter::padKey(PadKey held, bool down, engine::InputFeed feed) {
    auto same = [&](const PadKey& p) {
        return p.pad == held.pad && p.button == held.button && p.key == held.key;
    };
    auto holding = [&](KeyCode k) {
        return std::any_of(padKeysHeld_.begin(), padKeysHeld_.end(),
                           [k](const PadKey& p) { return p.key == k; });
    };
    if (down) {
        if (std::any_of(padKeysHeld_.begin(), padKeysHeld_.end(), same)) return;
        // B and Start are both Escape: the key goes down with the first of them.
        if (!holding(held.key)) feed.keyDown(held.key, InputSource::Gamepad);
        padKeysHeld_.push_back(held);
    } else {
        if (std::erase_if(padKeysHeld_, same) == 0) return;
        if (!holding(held.key)) feed.keyUp(held.key, InputSource::Gamepad);
    }
}

void InputRouter::releasePadKeys(int pad, engine::InputFeed feed) {
    std::vector<PadKey> gone;
    for (const PadKey& p : padKeysHeld_)
        if (p.pad == pad) gone.push_back(p);
    for (const PadKey& p : gone) padKey(p, false, feed);
}

void InputRouter::handle(const SDL_Event& e, engine::InputFeed feed, SDL_Window* window,
                         const std::function<bool(engine::Vec2)>& mayCaptureAt,
                         WindowRequests& out) {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys let go while another window has focus would otherwise stay held.
                letGo(FreedBy::Focus);
                feed.releaseAll(InputSource::Keyboard);
                feed.releaseAll(InputSource::Touch);
                // Pad buttons let go meanwhile may never be reported either.
                feed.releaseAll(InputSource::Gamepad);
                padKeysHeld_.clear();
                keptButton_ = -1;  // nor the release of the capturing click
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                out.quit = true;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (down && !e.key.repeat) {
                if (e.key.keysym.sym == SDLK_F11) out.toggleFullscreen = true;
                if (e.key.keysym.sym == SDLK_F3) out.toggleStats = true;
                if (e.key.keysym.sym == SDLK_p) letGo(FreedBy::Player);
            }
            const KeyCode k = keyFromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            if (down)
                feed.keyDown(k);
            else
                feed.keyUp(k);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events say it already
            if (captured_) {
                feed.mouseDelta(
                    {static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)});
                // Aim stays at the middle of the screen, where the crosshair is.
                feed.pointerPosition(centre(window));
            } else {
                feed.pointerPosition(pointerFromWindow(static_cast<float>(e.motion.x),
                                                       static_cast<float>(e.motion.y), h));
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float notches = static_cast<float>(e.wheel.y);
            feed.scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = pointerButtonFromSdl(e.button.button);
            if (b < 0) break;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // A new press of it means its release was lost somewhere.
                if (b == keptButton_) keptButton_ = -1;
                const engine::Vec2 at = pointerFromWindow(static_cast<float>(e.button.x),
                                                          static_cast<float>(e.button.y), h);
                const bool capturing = !captured_ && b == 0 && mayCaptureAt && mayCaptureAt(at);
                if (capturing) capture();
                feed.pointerPosition(captured_ ? centre(window) : at);
                // The press only took the mouse: as a trigger pull it would alert the herd.
                if (capturing && captured_) {
                    keptButton_ = b;
                    break;
                }
                feed.pointerDown(b);
            } else if (b == keptButton_) {
                keptButton_ = -1;
            } else {
                feed.pointerUp(b);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A mouse that SDL passes off as a finger is no touch screen: the on-screen
            // controls stay hidden for it.
            if (e.type == SDL_FINGERDOWN && e.tfinger.touchId != SDL_MOUSE_TOUCHID)
                feed.touchScreenTouched();
            // One finger works the pointer; the others are for on-screen sticks later.
            if (e.type == SDL_FINGERDOWN && touchFinger_ < 0) touchFinger_ = e.tfinger.fingerId;
            if (e.tfinger.fingerId != touchFinger_) break;
            feed.pointerPosition(pointerFromWindow(e.tfinger.x * static_cast<float>(w),
                                                   e.tfinger.y * static_cast<float>(h), h));
            if (e.type == SDL_FINGERDOWN) feed.pointerDown(0, InputSource::Touch);
            if (e.type == SDL_FINGERUP) {
                feed.pointerUp(0, InputSource::Touch);
                touchFinger_ = -1;
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(p);
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Its back key goes even when SDL has already forgotten the pad.
            releasePadKeys(e.cdevice.which, feed);
            SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
            if (!gone) break;
            SDL_GameControllerClose(gone);
            std::erase(pads_, gone);
            // A pad pulled out mid-turn must not keep the helicopter turning.
            for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
                feed.gamepadAxis(gamepadAxisFromSdl(a), 0);
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                if (!gamepadButtonFromSdl(b).empty())
                    feed.gamepadButton(gamepadButtonFromSdl(b), false);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const std::string_view name = gamepadAxisFromSdl(e.caxis.axis);
            if (!name.empty())
                feed.gamepadAxis(name, gamepadAxisValue(e.caxis.axis, e.caxis.value));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const std::string_view name = gamepadButtonFromSdl(e.cbutton.button);
            if (!name.empty()) feed.gamepadButton(name, down);
            if (const KeyCode k = keyFromGamepadButton(e.cbutton.button); k != KeyCode::None)
                padKey({e.cbutton.which, e.cbutton.button, k}, down, feed);
            break;
        }
        default:
            break;
    }
}

}  // namespace backend
