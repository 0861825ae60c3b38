/*
 * Keeps the state of keys, pointer, gamepad and sticks, and works out named axis values from it.
 * InputFeed checks raw events and writes them straight into InputState; mouse movement and scroll
 * are queued until beginFrame takes them. beginFrame then steps each axis source and stores the
 * strongest result, which getAxis and getAxisRaw look up. endFrame clears the per-frame edges, so
 * input for a frame has to be fed after the previous endFrame and before game code reads it. The
 * Input facade forwards to whichever state was installed with setCurrent.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/MathUtil.h"
#include "engine/input/AxisParser.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Not owned. Destroying an InputState does not reset this, so whoever installed it has to call
// setCurrent again before the state goes away.
InputState* gCurrent = nullptr;

// Rescales what lies beyond the dead zone so that output starts at 0 at its edge instead of
// jumping. With deadZone 0.1, an input of -0.55 gives (0.55 - 0.1) / 0.9 = 0.5, returned as -0.5.
// The dead zone has to be below 1 to keep the divisor positive.
float deadZoned(float v, float deadZone) {
    const float m = std::fabs(v);
    if (m <= deadZone) return 0;
    return std::copysign(std::min(1.0f, (m - deadZone) / (1 - deadZone)), v);
}

// Marks src as a holder; true when nobody held it before.
bool press(std::uint8_t& holders, int bit) {
    // The old mask decides, so a second source joining a held key, or a repeat from the same
    // source, makes no new down edge.
    const bool was = holders != 0;
    holders = static_cast<std::uint8_t>(holders | (1u << bit));
    return !was;
}

// Clears src as a holder; true when that was the last one.
bool release(std::uint8_t& holders, int bit) {
    // A source that does not hold the key cannot cause an up edge. With holders 0b11, releasing
    // bit 0 leaves 0b10 and returns false; releasing bit 1 then leaves 0 and returns true.
    if (!(holders & (1u << bit))) return false;
    holders = static_cast<std::uint8_t>(holders & ~(1u << bit));
    return holders == 0;
}

// Guards the indexing of the key arrays, which have kMaxKeyCode entries. Code 0 is refused too, so
// entry 0 is never marked as held.
bool validKey(KeyCode k) {
    const int c = static_cast<int>(k);
    return c > 0 && c < kMaxKeyCode;
}

bool validButton(int b) { return b >= 0 && b < kPointerButtonCount; }

}  // namespace

// ---- Definitions

AxisSource AxisSource::keys(std::vector<KeyCode> positive, std::vector<KeyCode> negative) {
    AxisSource s;
    s.kind = AxisSourceKind::Keys;
    s.positive = std::move(positive);
    s.negative = std::move(negative);
    return s;
}

AxisSource AxisSource::mouse(AxisComponent c, float sensitivity) {
    AxisSource s;
    s.kind = AxisSourceKind::Mouse;
    s.component = c;
    // Set explicitly because the field's own default of 3 is the one for keys; the default
    // argument for a mouse is 1.
    s.sensitivity = sensitivity;
    return s;
}

AxisSource AxisSource::gamepad(GamepadAxis a, float deadZone) {
    AxisSource s;
    s.kind = AxisSourceKind::Gamepad;
    s.gamepadAxis = a;
    s.deadZone = deadZone;
    return s;
}

AxisSource AxisSource::stick(std::string name, AxisComponent c) {
    AxisSource s;
    s.kind = AxisSourceKind::Stick;
    s.stickName = std::move(name);
    s.component = c;
    return s;
}

DataResult InputState::loadAxes(std::string_view jsonText, std::string_view fileLabel) {
    std::vector<AxisDef> axes;
    // Parsing fills a local list, so a fault returns before the axes in use are touched.
    if (DataResult e = axisparser::parse(jsonText, fileLabel, axes); !e.ok()) return e;
    replaceAxes(std::move(axes));
    return std::nullopt;
}

DataResult InputState::loadAxesFile(const std::filesystem::path& file, std::string_view fileLabel) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return DataError{std::string(fileLabel), "", "file not found"};
    // Checked separately because on some systems a folder can be opened as a stream and fails only
    // on reading, which would give a less helpful message.
    if (std::filesystem::is_directory(file, ec))
        return DataError{std::string(fileLabel), "", "is a folder, not a file"};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it passes the next check and reaches
    // the parser as empty text.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) return DataError{std::string(fileLabel), "", "cannot be read"};
    return loadAxes(text.str(), fileLabel);
}

void InputState::setAxes(std::vector<AxisDef> axes) {
    // The file label is empty because these axes come from code; the log line uses just the path
    // and message of the error.
    if (DataResult e = axisparser::check(axes, ""); !e.ok()) {
        Log::write("Input axes not replaced: " + e.error().jsonPath + ": " + e.error().message);
        return;
    }
    replaceAxes(std::move(axes));
}

// Both load paths end here, after their checks. axisValues_ runs parallel to axes_, and
// sourceValues to each axis's sources; beginFrame and findAxis index them together without bounds
// checks, so they must be resized together. Smoothed and integrated values restart at 0, and
// pointers from findAxis become invalid.
void InputState::replaceAxes(std::vector<AxisDef> axes) {
    axes_ = std::move(axes);
    axisValues_.assign(axes_.size(), {});
    for (std::size_t i = 0; i < axes_.size(); ++i)
        axisValues_[i].sourceValues.assign(axes_[i].sources.size(), 0);
}

bool InputState::hasAxis(std::string_view name) const {
    return std::any_of(axes_.begin(), axes_.end(),
                       [&](const AxisDef& a) { return a.name == name; });
}

// ---- Frame

void InputState::beginFrame(float unscaledDt) {
    // Written as a negated comparison so that NaN, for which every ordered comparison is false, is
    // caught as well. A time of 0 makes all per-second steps zero, while mouse and stick readings
    // do not depend on it.
    if (!(unscaledDt >= 0) || !std::isfinite(unscaledDt)) {
        // Same text every time, so a runtime that keeps sending bad times logs it once.
        reportOnce("Input: negative or non-finite frame time ignored; axes held still");
        unscaledDt = 0;
    }
    // Movement fed from here on collects in the pending fields for the next frame, so the current
    // frame's delta stays fixed while game code reads it.
    frameMouseDelta_ = pendingMouseDelta_;
    pendingMouseDelta_ = Vec2::zero();
    frameScroll_ = pendingScroll_;
    pendingScroll_ = 0;
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        AxisValues& out = axisValues_[i];
        // Only the combined results are reset. sourceValues carries over, since smoothing and
        // integration continue from the previous frame.
        out.value = 0;
        out.raw = 0;
        const auto& sources = axes_[i].sources;
        for (std::size_t j = 0; j < sources.size(); ++j) {
            float value = 0, raw = 0;
            sourceValue(sources[j], unscaledDt, out.sourceValues[j], value, raw);
            // Strictly larger: of equal magnitudes the first source listed wins.
            if (std::fabs(value) > std::fabs(out.value)) out.value = value;
            // Chosen separately from value, so the two can come from different sources: a released
            // key may still be easing back and supply value while a gamepad supplies raw.
            if (std::fabs(raw) > std::fabs(out.raw)) out.raw = raw;
        }
    }
}

// Computes one source for one frame. state is that source's memory between frames, used by keys
// and by gamepad sources that do not centre; the other cases leave it alone. raw skips the
// smoothing and integration.
void InputState::sourceValue(const AxisSource& src, float dt, float& state, float& value,
                             float& raw) const {
    switch (src.kind) {
        case AxisSourceKind::Keys: {
            const bool pos = anyHeld(src.positive), neg = anyHeld(src.negative);
            // 1, -1, or 0 when both or neither side is held.
            const float target = float(pos) - float(neg);
            if (!src.centring) {
                // With sensitivity 0.5 and dt 0.02, a held key moves the value by 0.01 a frame.
                // With no key held the target is 0, so the value stays put.
                state = math::clamp(state + target * src.sensitivity * dt, -1.0f, 1.0f);
            } else if (pos || neg) {
                // A negative product means the value and the pressed direction have opposite
                // signs. At 0.5 with the negative key held, the value drops to 0 first and then
                // steps towards -1 in the same frame. Holding both sides gives a target of 0, so
                // it does not snap and returns at sensitivity, not gravity.
                if (src.snap && state * target < 0) state = 0;
                state = math::moveTowards(state, target, src.sensitivity * dt);
            } else {
                state = math::moveTowards(state, 0, src.gravity * dt);
            }
            value = state;
            raw = target;
            return;
        }
        case AxisSourceKind::Mouse: {
            const float d =
                src.component == AxisComponent::X ? frameMouseDelta_.x : frameMouseDelta_.y;
            // Not multiplied by dt: the delta is already the whole frame's movement, and scaling
            // it would make the result depend on the frame rate.
            value = raw = d * src.sensitivity * (src.invert ? -1.0f : 1.0f);
            return;
        }
        case AxisSourceKind::Gamepad: {
            const float v = gamepadAxes_[static_cast<std::size_t>(src.gamepadAxis)];
            // raw stays the current deflection even when value is integrated below, so the two
            // differ for a source that does not centre.
            raw = deadZoned(v, src.deadZone) * (src.invert ? -1.0f : 1.0f);
            if (src.centring) {
                value = raw;
            } else {
                // With full deflection, rate 0.8 and dt 0.02 the value moves by 0.016 a frame;
                // inside the dead zone raw is 0 and the value holds.
                state = math::clamp(state + raw * src.rate * dt, -1.0f, 1.0f);
                value = state;
            }
            return;
        }
        case AxisSourceKind::Stick: {
            const Vec2 s = stick(src.stickName);
            const float c = src.component == AxisComponent::X ? s.x : s.y;
            value = raw = c * (src.invert ? -1.0f : 1.0f);
            return;
        }
    }
}

// Held keys, buttons, gamepad axes and sticks are kept, since they last until the feed changes
// them. Pending mouse movement and scroll are kept too, so what arrived during the frame counts in
// the next one.
void InputState::endFrame() {
    keyWentDown_.fill(false);
    keyWentUp_.fill(false);
    pointerWentDown_.fill(false);
    pointerWentUp_.fill(false);
    gamepadWentDown_.fill(false);
    frameMouseDelta_ = Vec2::zero();
    frameScroll_ = 0;
    // Copied before it is cleared, so the window can still see the request between frames, and it
    // lapses if the next frame does not repeat it.
    lockRequestedLastFrame_ = lockRequested_;
    lockRequested_ = false;
}

// ---- Reading

const InputState::AxisValues* InputState::findAxis(std::string_view name) const {
    // The pointer returned refers into axisValues_ and is good only until the axes are replaced.
    for (std::size_t i = 0; i < axes_.size(); ++i)
        if (axes_[i].name == name) return &axisValues_[i];
    reportOnce("Input axis '" + std::string(name) + "' is not set up");
    return nullptr;
}

float InputState::getAxis(std::string_view name) const {
    const AxisValues* a = findAxis(name);
    return a ? a->value : 0;
}

float InputState::getAxisRaw(std::string_view name) const {
    const AxisValues* a = findAxis(name);
    return a ? a->raw : 0;
}

// Goes through key(), so out-of-range codes count as not held and an empty list gives false.
bool InputState::anyHeld(const std::vector<KeyCode>& keys) const {
    return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return key(k); });
}

bool InputState::key(KeyCode k) const { return validKey(k) && keyHolders_[int(k)] != 0; }
bool InputState::keyDown(KeyCode k) const { return validKey(k) && keyWentDown_[int(k)]; }
bool InputState::keyUp(KeyCode k) const { return validKey(k) && keyWentUp_[int(k)]; }

bool InputState::anyKey() const {
    auto held = [](auto holders) { return holders != 0; };
    return std::any_of(keyHolders_.begin(), keyHolders_.end(), held) ||
           std::any_of(pointerHolders_.begin(), pointerHolders_.end(), held) ||
           std::any_of(gamepadButtons_.begin(), gamepadButtons_.end(), held);
}

// Looks at edges, not at the held state, so a new key pressed while another is still down counts.
bool InputState::anyKeyDown() const {
    auto yes = [](bool b) { return b; };
    return std::any_of(keyWentDown_.begin(), keyWentDown_.end(), yes) ||
           std::any_of(pointerWentDown_.begin(), pointerWentDown_.end(), yes) ||
           std::any_of(gamepadWentDown_.begin(), gamepadWentDown_.end(), yes);
}

bool InputState::pointer(int button) const {
    return validButton(button) && pointerHolders_[button] != 0;
}
bool InputState::pointerDown(int button) const {
    return validButton(button) && pointerWentDown_[button];
}
bool InputState::pointerUp(int button) const {
    return validButton(button) && pointerWentUp_[button];
}

// The name is resolved on each call; an unknown one gives an empty optional, which short-circuits
// the return before the array is indexed.
bool InputState::gamepadButton(std::string_view b) const {
    auto button = gamepadButtonFromName(b);
    if (!button) reportOnce("Input: unknown gamepad button '" + std::string(b) + "'");
    return button && gamepadButtons_[static_cast<std::size_t>(*button)];
}

bool InputState::gamepadButtonDown(std::string_view b) const {
    auto button = gamepadButtonFromName(b);
    if (!button) reportOnce("Input: unknown gamepad button '" + std::string(b) + "'");
    return button && gamepadWentDown_[static_cast<std::size_t>(*button)];
}

Vec2 InputState::stick(std::string_view name) const {
    // The map's std::less<> comparison allows the lookup by string_view without building a string.
    auto it = sticks_.find(name);
    return it == sticks_.end() ? Vec2::zero() : it->second;
}

float InputState::gamepadAxis(GamepadAxis a) const {
    const auto i = static_cast<std::size_t>(a);
    return i < kGamepadAxisCount ? gamepadAxes_[i] : 0.0f;
}

void InputState::reportOnce(std::string line) const {
    // The full text is the key, so messages that differ in a name or number are logged once each.
    // The set is mutable because const readers report through here.
    if (reported_.insert(line).second) Log::write(line);
}

InputState* InputState::current() { return gCurrent; }
void InputState::setCurrent(InputState* s) { gCurrent = s; }

// ---- Feed

int InputFeed::holderBit(InputSource src) const {
    const int bit = static_cast<int>(src);
    if (bit < kInputSourceCount) return bit;
    s_->reportOnce("Input: input source " + std::to_string(bit) + " is out of range (0 to " +
                   std::to_string(kInputSourceCount - 1) + "); ignored");
    return -1;
}

int InputFeed::keyBit(KeyCode k, InputSource src) const {
    if (validKey(k)) return holderBit(src);
    s_->reportOnce("Input: key code " + std::to_string(int(k)) + " is out of range; ignored");
    return -1;
}

int InputFeed::buttonBit(int button, InputSource src) const {
    if (validButton(button)) return holderBit(src);
    s_->reportOnce("Input: pointer button " + std::to_string(button) + " is out of range (0 to " +
                   std::to_string(kPointerButtonCount - 1) + "); ignored");
    return -1;
}

void InputFeed::keyDown(KeyCode k, InputSource src) {
    const int bit = keyBit(k, src);
    // The bit test comes first: -1 also stands for a bad key code, which must not reach the array.
    // The edge is separate from the holders, so a tap within one frame leaves both edges set with
    // the key no longer held.
    if (bit >= 0 && press(s_->keyHolders_[int(k)], bit)) s_->keyWentDown_[int(k)] = true;
}

void InputFeed::keyUp(KeyCode k, InputSource src) {
    const int bit = keyBit(k, src);
    if (bit >= 0 && release(s_->keyHolders_[int(k)], bit)) s_->keyWentUp_[int(k)] = true;
}

void InputFeed::pointerDown(int button, InputSource src) {
    const int bit = buttonBit(button, src);
    if (bit >= 0 && press(s_->pointerHolders_[button], bit)) s_->pointerWentDown_[button] = true;
}

void InputFeed::pointerUp(int button, InputSource src) {
    const int bit = buttonBit(button, src);
    if (bit >= 0 && release(s_->pointerHolders_[button], bit)) s_->pointerWentUp_[button] = true;
}

void InputFeed::pointerPosition(Vec2 screenPixels) {
    if (!std::isfinite(screenPixels.x) || !std::isfinite(screenPixels.y)) {
        s_->reportOnce("Input: non-finite pointer position ignored");
        return;
    }
    s_->pointerPosition_ = screenPixels;
}

void InputFeed::mouseDelta(Vec2 delta) {
    // A single NaN added to the pending sum would turn the whole frame's movement into NaN, so the
    // event is dropped before it is added.
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        s_->reportOnce("Input: non-finite mouse movement ignored");
        return;
    }
    s_->pendingMouseDelta_ += delta;
}

void InputFeed::scroll(float notches) {
    if (!std::isfinite(notches)) {
        s_->reportOnce("Input: non-finite wheel movement ignored");
        return;
    }
    s_->pendingScroll_ += notches;
}

void InputFeed::gamepadAxis(std::string_view axis, float value) {
    auto a = gamepadAxisFromName(axis);
    if (!a) {
        s_->reportOnce("Input: unknown gamepad axis '" + std::string(axis) + "' ignored");
        return;
    }
    if (!std::isfinite(value)) {
        s_->reportOnce("Input: non-finite value for gamepad axis '" + std::string(axis) +
                       "' ignored");
        return;
    }
    // Triggers have no negative half: -0.2 is stored as 0 for "lefttrigger" but stays -0.2 for
    // "leftx". No dead zone is applied here, as each axis source has its own.
    const bool trigger = *a == GamepadAxis::LeftTrigger || *a == GamepadAxis::RightTrigger;
    s_->gamepadAxes_[static_cast<std::size_t>(*a)] =
        math::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

void InputFeed::gamepadButton(std::string_view button, bool down) {
    auto b = gamepadButtonFromName(button);
    if (!b) {
        s_->reportOnce("Input: unknown gamepad button '" + std::string(button) + "' ignored");
        return;
    }
    const auto i = static_cast<std::size_t>(*b);
    // Compared with the old state before it is overwritten, so repeated down reports give one
    // edge. Gamepad buttons have a single state and no holder bits.
    if (down && !s_->gamepadButtons_[i]) s_->gamepadWentDown_[i] = true;
    s_->gamepadButtons_[i] = down;
}

void InputFeed::stick(std::string_view name, Vec2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        s_->reportOnce("Input: non-finite value for stick '" + std::string(name) + "' ignored");
        return;
    }
    // Each component is clamped by itself, so a diagonal of (1, 1) keeps its length above 1. The
    // value stays until the stick is fed again, so letting go has to be fed as zero.
    const Vec2 v{math::clamp(value.x, -1.0f, 1.0f), math::clamp(value.y, -1.0f, 1.0f)};
    auto it = s_->sticks_.find(name);
    if (it == s_->sticks_.end())
        s_->sticks_.emplace(std::string(name), v);
    else
        it->second = v;
}

// Makes the same up edges as separate keyUp and pointerUp calls would. Keys that another source
// also holds stay down, and gamepad buttons, gamepad axes and sticks are not changed.
void InputFeed::releaseAll(InputSource src) {
    const int bit = holderBit(src);
    if (bit < 0) return;
    for (int k = 0; k < kMaxKeyCode; ++k)
        if (release(s_->keyHolders_[k], bit)) s_->keyWentUp_[k] = true;
    for (int b = 0; b < kPointerButtonCount; ++b)
        if (release(s_->pointerHolders_[b], bit)) s_->pointerWentUp_[b] = true;
}

void InputFeed::touchScreenTouched() { s_->touchScreenSeen_ = true; }

bool InputState::touchControlsShown() const {
    switch (touchControlsMode_) {
        case TouchControlsMode::Always:
            return true;
        case TouchControlsMode::Never:
            return false;
        case TouchControlsMode::Auto:
            break;
    }
    // Reached in Auto mode; the flag is set by touchScreenTouched and not cleared again, so the
    // controls do not vanish when the finger lifts.
    return touchScreenSeen_;
}

// ---- Facade

float Input::getAxis(std::string_view name) {
    // Like the other facade calls, this looks up the current state each time, so a newly installed
    // state takes effect at once and having none reads as zero.
    const InputState* s = InputState::current();
    return s ? s->getAxis(name) : 0;
}
float Input::getAxisRaw(std::string_view name) {
    const InputState* s = InputState::current();
    return s ? s->getAxisRaw(name) : 0;
}
bool Input::key(KeyCode k) {
    const InputState* s = InputState::current();
    return s && s->key(k);
}
bool Input::keyDown(KeyCode k) {
    const InputState* s = InputState::current();
    return s && s->keyDown(k);
}
bool Input::keyUp(KeyCode k) {
    const InputState* s = InputState::current();
    return s && s->keyUp(k);
}
bool Input::anyKey() {
    const InputState* s = InputState::current();
    return s && s->anyKey();
}
bool Input::anyKeyDown() {
    const InputState* s = InputState::current();
    return s && s->anyKeyDown();
}
bool Input::mouseButton(int b) {
    const InputState* s = InputState::current();
    return s && s->pointer(b);
}
bool Input::mouseButtonDown(int b) {
    const InputState* s = InputState::current();
    return s && s->pointerDown(b);
}
bool Input::mouseButtonUp(int b) {
    const InputState* s = InputState::current();
    return s && s->pointerUp(b);
}
float Input::mouseScrollDelta() {
    const InputState* s = InputState::current();
    return s ? s->scrollDelta() : 0.0f;
}

Vec2 Input::mousePosition() {
    const InputState* s = InputState::current();
    return s ? s->pointerPosition() : Vec2::zero();
}
void Input::requestPointerLock() {
    if (InputState* s = InputState::current()) s->requestPointerLock();
}

}  // namespace engine
