#pragma once
// Keys, pointer, gamepad and on-screen sticks as game code reads them, and the named
// axes made from them once per frame. Raw input gets in only through InputFeed.
//
// The axes file (assets/input.json) holds one object with one field, "axes":
//
//   {"axes": [
//     {"name": "Horizontal", "sources": [
//       {"kind": "keys", "positive": ["d", "right"], "negative": ["a", "left"],
//        "sensitivity": 3, "gravity": 3, "snap": true},
//       {"kind": "gamepad", "axis": "leftx", "deadZone": 0.15},
//       {"kind": "stick", "stick": "move", "component": "x"}]},
//     {"name": "Mouse X", "sources": [{"kind": "mouse", "component": "x", "sensitivity": 0.1}]},
//     {"name": "Collective", "sources": [
//       {"kind": "keys", "positive": ["w"], "negative": ["s"], "sensitivity": 0.5,
//        "centring": false},
//       {"kind": "gamepad", "axis": "righty", "centring": false, "rate": 0.8}]}]}
//
// Fields (defaults in brackets; a field a kind does not list is an error):
//   axis     name: unique, not empty; sources: at least one, each with a "kind" below
//   keys     positive, negative: key names as keyCodeFromName reads them, one key at least,
//              none on both sides; sensitivity > 0 [3]: units per second towards the held
//              direction (both sides held: towards 0); gravity >= 0 [3]: units per second
//              back to 0 when no key is held; snap [false]: pressing against the value
//              jumps it to 0 first; centring [true]: false leaves the value where the keys
//              left it (gravity and snap do not apply then)
//   mouse    component: "x" or "y"; sensitivity >= 0 [1] per pixel of movement; invert [false]
//   gamepad  axis: a Gamepad.h axis name; deadZone in [0, 1) [0.1]; invert [false];
//              centring [true]: false turns deflection into a rate, the value moving by
//              deflection * rate per second [rate 1] and staying where left
//   stick    stick: the on-screen stick's name; component: "x" or "y"; invert [false]
// Numbers are at most 1000000. Key and centring gamepad values lie in [-1, 1]; mouse
// values are not bounded. An axis reads the source value of largest magnitude (the
// first of equals), so keyboard and gamepad both work at once.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Vec2.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/input/TouchControlsMode.h"

namespace engine {

// Who holds a key or button, so that one letting go does not release it for another.
// Gamepad is the pad's buttons standing in for keys (its back buttons as Escape).
enum class InputSource : std::uint8_t {
    Keyboard = 0,
    Touch = 1,
    Autoplay = 2,
    Test = 3,
    Gamepad = 4
};
inline constexpr int kInputSourceCount = 8;  // values 0 to 7 are allowed

// Buttons 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
inline constexpr int kPointerButtonCount = 5;

enum class AxisSourceKind : std::uint8_t { Keys, Mouse, Gamepad, Stick };
enum class AxisComponent : std::uint8_t { X, Y };

// One way an axis gets its value; which fields count depends on kind (see above).
struct AxisSource {
    AxisSourceKind kind = AxisSourceKind::Keys;
    std::vector<KeyCode> positive, negative;       // keys
    float sensitivity = 3;                         // keys: per second; mouse: per pixel
    float gravity = 3;                             // keys
    bool snap = false;                             // keys
    bool centring = true;                          // keys, gamepad
    GamepadAxis gamepadAxis = GamepadAxis::LeftX;  // gamepad
    float deadZone = 0.1f;                         // gamepad
    float rate = 1;                                // gamepad with centring false
    bool invert = false;                           // mouse, gamepad, stick
    AxisComponent component = AxisComponent::X;    // mouse, stick
    std::string stickName;                         // stick

    // Each with the defaults of its kind.
    static AxisSource keys(std::vector<KeyCode> positive, std::vector<KeyCode> negative);
    static AxisSource mouse(AxisComponent c, float sensitivity = 1);
    static AxisSource gamepad(GamepadAxis a, float deadZone = 0.1f);
    static AxisSource stick(std::string name, AxisComponent c);
};

struct AxisDef {
    std::string name;
    std::vector<AxisSource> sources;
};

class InputState;

// The one way raw input gets in. A key or button held by several sources stays held
// until all let go. Values a backend should never send (key codes out of range,
// unknown gamepad names, non-finite numbers) are dropped with one log line each.
class InputFeed {
public:
    explicit InputFeed(InputState& s) : s_(&s) {}

    // Repeats from a source already holding the key are no new press.
    void keyDown(KeyCode k, InputSource src = InputSource::Keyboard);
    void keyUp(KeyCode k, InputSource src = InputSource::Keyboard);
    // Buttons 0 left, 1 right, 2 middle (and the side buttons 3, 4).
    void pointerDown(int button, InputSource src = InputSource::Keyboard);
    void pointerUp(int button, InputSource src = InputSource::Keyboard);
    void pointerPosition(Vec2 screenPixels);  // origin bottom-left, y up
    // Pixels, y up; adds up until the next beginFrame takes it for that frame's axes.
    void mouseDelta(Vec2 delta);
    // Wheel notches, positive away from the user; adds up like mouseDelta.
    void scroll(float notches);
    // Names as in Gamepad.h; clamped to -1..1 (triggers 0..1), y up positive.
    void gamepadAxis(std::string_view axis, float value);
    void gamepadButton(std::string_view button, bool down);
    // On-screen sticks by any name; each component clamped to -1..1.
    void stick(std::string_view name, Vec2 value);
    // Lets go of every key and pointer button src holds (e.g. the window lost focus).
    void releaseAll(InputSource src);
    // A finger touched the screen itself (not a mouse, not an on-screen button holding a
    // key): from now on this is a touch device.
    void touchScreenTouched();

private:
    // The holder bit of src, or -1 when src, the key or the button is out of range (logged).
    int holderBit(InputSource src) const;
    int keyBit(KeyCode k, InputSource src) const;
    int buttonBit(int button, InputSource src) const;

    InputState* s_;
};

class InputState {
public:
    // Loads axis definitions from a JSON document (text) read from `fileLabel` (used in
    // errors). Validates everything first; on error returns it and keeps the old axes.
    DataResult loadAxes(std::string_view jsonText, std::string_view fileLabel);
    DataResult loadAxesFile(const std::filesystem::path& file, std::string_view fileLabel);
    // Replaces the axes after the same checks as a file gets; a fault is logged with the
    // path it would have in a file and the old axes stay. Axis values start again from 0.
    void setAxes(std::vector<AxisDef> axes);
    bool hasAxis(std::string_view name) const;
    const std::vector<AxisDef>& axes() const { return axes_; }
    InputFeed feed() { return InputFeed(*this); }

    // Frame hooks, called by the runtime: beginFrame(unscaledDt) once at the start of a
    // frame computes the axes from the held keys, mouse delta, gamepad and sticks;
    // endFrame() clears the per-frame edges (down/up this frame) and the mouse delta.
    void beginFrame(float unscaledDt);
    void endFrame();

    // Smoothed value; an unknown name reads 0 and logs "Input axis 'X' is not set up" once.
    float getAxis(std::string_view name) const;
    // -1, 0 or 1 for keys, the dead-zoned deflection for gamepads, raw value for others.
    float getAxisRaw(std::string_view name) const;

    bool key(KeyCode k) const;      // held
    bool keyDown(KeyCode k) const;  // went down this frame
    bool keyUp(KeyCode k) const;    // went up this frame
    // Any key, pointer button or gamepad button.
    bool anyKey() const;
    bool anyKeyDown() const;
    bool pointer(int button) const;
    bool pointerDown(int button) const;
    bool pointerUp(int button) const;
    Vec2 pointerPosition() const { return pointerPosition_; }
    // Wheel notches of this frame, positive away from the user.
    float scrollDelta() const { return frameScroll_; }
    // An unknown button name reads false and is logged once.
    bool gamepadButton(std::string_view b) const;
    bool gamepadButtonDown(std::string_view b) const;
    // Zero for a stick never fed.
    Vec2 stick(std::string_view name) const;
    // The pad's own reading, no dead zone: -1..1 with y up positive, triggers 0..1.
    float gamepadAxis(GamepadAxis a) const;

    // Asks the window to keep the pointer captured (hidden, the mouse turning the view)
    // for this frame; the request is gone at the end of the frame unless asked again.
    void requestPointerLock() { lockRequested_ = true; }
    // Whether the last frame that ended asked for it: what the window acts on between frames.
    bool pointerLockRequested() const { return lockRequestedLastFrame_; }

    // Whether the on-screen controls are to be up: by the settings' mode, and in Auto only
    // once a finger has touched the screen (it stays so for the rest of the run).
    bool touchControlsShown() const;
    void setTouchControlsMode(TouchControlsMode m) { touchControlsMode_ = m; }
    TouchControlsMode touchControlsMode() const { return touchControlsMode_; }
    bool touchScreenSeen() const { return touchScreenSeen_; }

    // The state the Input facade reads; the runtime installs its own.
    static InputState* current();
    static void setCurrent(InputState* s);

private:
    friend class InputFeed;

    struct AxisValues {
        float value = 0, raw = 0;
        std::vector<float> sourceValues;  // each source's own smoothed or integrated value
    };

    const AxisValues* findAxis(std::string_view name) const;
    void replaceAxes(std::vector<AxisDef> axes);
    bool anyHeld(const std::vector<KeyCode>& keys) const;
    void sourceValue(const AxisSource& src, float dt, float& state, float& value, float& raw) const;
    // One log line per distinct text over this state's life.
    void reportOnce(std::string line) const;

    std::vector<AxisDef> axes_;
    std::vector<AxisValues> axisValues_;

    // Per key and pointer button, one bit per InputSource holding it.
    std::array<std::uint8_t, kMaxKeyCode> keyHolders_{};
    std::array<bool, kMaxKeyCode> keyWentDown_{}, keyWentUp_{};
    std::array<std::uint8_t, kPointerButtonCount> pointerHolders_{};
    std::array<bool, kPointerButtonCount> pointerWentDown_{}, pointerWentUp_{};
    Vec2 pointerPosition_;
    Vec2 pendingMouseDelta_, frameMouseDelta_;
    float pendingScroll_ = 0, frameScroll_ = 0;

    std::array<float, kGamepadAxisCount> gamepadAxes_{};
    std::array<bool, kGamepadButtonCount> gamepadButtons_{}, gamepadWentDown_{};
    std::map<std::string, Vec2, std::less<>> sticks_;
    bool lockRequested_ = false, lockRequestedLastFrame_ = false;
    TouchControlsMode touchControlsMode_ = TouchControlsMode::Auto;
    bool touchScreenSeen_ = false;

    mutable std::set<std::string, std::less<>> reported_;
};

// Facade for game code, over InputState::current() (all zero/false when none).
struct Input {
    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);
    static bool key(KeyCode k);
    static bool keyDown(KeyCode k);
    static bool keyUp(KeyCode k);
    static bool anyKey();
    static bool anyKeyDown();
    static bool mouseButton(int b);
    static bool mouseButtonDown(int b);
    static bool mouseButtonUp(int b);
    static Vec2 mousePosition();
    // Wheel notches of this frame, positive away from the user.
    static float mouseScrollDelta();
    // Call every frame the game wants the pointer captured (see InputState).
    static void requestPointerLock();
};

}  // namespace engine
