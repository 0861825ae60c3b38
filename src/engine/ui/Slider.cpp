/*
 * Keeps a number within two bounds, shows it by moving the anchors of a fill and a handle rect,
 * and lets the pointer set it. Reflected fields are written raw, so the getters put bounds and
 * value in order on the fly until settle() has fixed them once; the setters that touch the number
 * or its bounds settle first. New values pass through store() and changed bounds through
 * reclamp(), and both update the rects before telling listeners. A press or drag becomes a
 * fraction of the slider's screen rect and takes the setNormalizedValue path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"

namespace engine::ui {

std::span<const EnumName<SliderDirection>> enumNames(SliderDirection) {
    static const EnumName<SliderDirection> names[] = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom}};
    return names;
}

namespace {

bool horizontal(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
bool reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace

// ---- reading ------------------------------------------------------------------------

float Slider::minValue() const { return settled_ ? minValue_ : std::min(minValue_, maxValue_); }

float Slider::maxValue() const { return settled_ ? maxValue_ : std::max(minValue_, maxValue_); }

float Slider::value() const { return settled_ ? value_ : constrain(value_); }

float Slider::normalizedValue() const {
    const float lo = minValue();
    const float hi = maxValue();
    return hi > lo ? (value() - lo) / (hi - lo) : 0.0f;
}

// Clamp, round, clamp again: a range with no whole number in it keeps the value inside.
float Slider::constrain(float v) const {
    const float lo = minValue();
    const float hi = maxValue();
    v = std::clamp(v, lo, hi);
    // In a range of 0.2 to 0.8, 0.6 rounds to 1 and the second clamp brings it back to 0.8.
    if (wholeNumbers_) v = std::clamp(std::round(v), lo, hi);
    return v;
}

// ---- writing ------------------------------------------------------------------------

void Slider::settle() {
    if (settled_) return;
    if (minValue_ > maxValue_) {
        Log::write("wildshot: Slider on '" + sceneObject().name() + "': minValue " +
                   formatGeneral(minValue_) + " is above maxValue " + formatGeneral(maxValue_) +
                   "; using them the other way round");
        std::swap(minValue_, maxValue_);
    }
    value_ = constrain(value_);
    // Once this is set the getters return the fields unchecked, so the bounds and the value must
    // be in order by now.
    settled_ = true;
}

void Slider::store(float v, bool notify) {
    settle();
    // A NaN would slip through std::clamp, whose comparisons are all false for it, and be stored.
    if (!std::isfinite(v)) {
        Log::write("wildshot: Slider on '" + sceneObject().name() + "': ignored the value " +
                   formatGeneral(v) + ", which is not a finite number");
        return;
    }
    const float next = constrain(v);
    // Dragging on past an end gives the same clamped value, so neither the rects nor the listeners
    // are touched again.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::reclamp() {
    const float next = constrain(value_);
    const bool changed = next != value_;
    value_ = next;
    // Runs even when the value stands: with 50 in 0 to 100, raising the maximum to 200 moves the
    // fraction from 0.5 to 0.25 without an event.
    updateVisuals();
    if (changed) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { store(v, true); }

void Slider::setValueWithoutNotify(float v) { store(v, false); }

void Slider::setNormalizedValue(float n) {
    // The bounds are read directly below rather than through the getters, so they must be settled
    // first.
    settle();
    if (!std::isfinite(n)) {
        store(n, true);  // reports it
        return;
    }
    store(math::lerpUnclamped(minValue_, maxValue_, math::clamp01(n)), true);
}

void Slider::setMinValue(float v) {
    settle();
    if (!std::isfinite(v)) {
        Log::write("wildshot: Slider on '" + sceneObject().name() + "': ignored minValue " +
                   formatGeneral(v) + ", which is not a finite number");
        return;
    }
    minValue_ = v;
    // Keeps the bounds in order, which std::clamp requires: a minimum of 15 set on 0 to 10 gives
    // 15 to 15 and a value of 15.
    maxValue_ = std::max(maxValue_, v);
    reclamp();
}

void Slider::setMaxValue(float v) {
    settle();
    if (!std::isfinite(v)) {
        Log::write("wildshot: Slider on '" + sceneObject().name() + "': ignored maxValue " +
                   formatGeneral(v) + ", which is not a finite number");
        return;
    }
    maxValue_ = v;
    minValue_ = std::min(minValue_, v);
    reclamp();
}

void Slider::setWholeNumbers(bool on) {
    settle();
    wholeNumbers_ = on;
    reclamp();
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    updateVisuals();
}

// ---- visuals and pointer ------------------------------------------------------------

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool across = horizontal(direction_);
    // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, which puts the handle at 0.75.
    const float lo = reversed(direction_) ? 1 - n : 0;
    const float hi = reversed(direction_) ? 1 : n;
    // Only the axis the slider runs along; the other keeps what the scene gave it.
    if (RectTransform* fill = fillRect.get()) {
        (across ? fill->anchorMin.x : fill->anchorMin.y) = lo;
        (across ? fill->anchorMax.x : fill->anchorMax.y) = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed(direction_) ? 1 - n : n;
        (across ? handle->anchorMin.x : handle->anchorMin.y) = at;
        (across ? handle->anchorMax.x : handle->anchorMax.y) = at;
    }
}

float Slider::normalizedAt(Vec2 screenPos) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return normalizedValue();
    const Rect r = rt->screenRect();
    const bool across = horizontal(direction_);
    const float length = across ? r.width : r.height;
    // A rect with no length gives nothing to measure against, so the current fraction goes back.
    if (!(length > 0)) return normalizedValue();
    // On a rect 200 wide starting at x 100, a press at 150 gives 0.25, or 0.75 when reversed.
    const float t = across ? (screenPos.x - r.x) / length : (screenPos.y - r.y) / length;
    return math::clamp01(reversed(direction_) ? 1 - t : t);
}

void Slider::onPointerDown(Vec2 screenPos) { setNormalizedValue(normalizedAt(screenPos)); }

void Slider::onPointerDrag(Vec2 screenPos) { setNormalizedValue(normalizedAt(screenPos)); }

void Slider::awake() {
    // Clamping the loaded value here fires no onValueChanged, unlike a later change of bounds.
    settle();
    if (!rectTransform())
        Log::write("wildshot: Slider on '" + sceneObject().name() +
                   "' has a plain Transform, so the pointer cannot set it; give its object "
                   "\"transform\": {\"type\": \"RectTransform\"}");
    updateVisuals();
}

void Slider::reflect(Reflector<Slider>& r) {
    r.inherit<Selectable>()
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("value", &Slider::value_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("direction", &Slider::direction_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("setValue", &Slider::setValue);
}

}  // namespace engine::ui
