/*
 * Tracks whether a control is pressed, combines that with its hover and focus flags into one
 * state, and fades a tint towards that state's colour. The pointer entry points check the press
 * and whether the control accepts input, then hand over to virtual hooks that a derived control
 * overrides. pressed_ is set in pointerDown, cleared in pointerUp and onDisable, and gates the
 * drags in between.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/io/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::span<const EnumName<NavigationMode>> enumNames(NavigationMode) {
    static const EnumName<NavigationMode> names[] = {{"Automatic", NavigationMode::Automatic},
                                                     {"None", NavigationMode::None}};
    return names;
}

bool Selectable::acceptsPointer() const { return interactable && isActiveAndEnabled(); }

SelectionState Selectable::state() const {
    return selectionState(acceptsPointer(), pressed_, selected_, hovered_);
}

// Before the first advanceTint since enabling, tint_ may hold an old colour, so the tint comes
// straight from the state.
Color Selectable::tint() const { return tintShown_ ? tint_ : tintFor(colors, state()); }

RectTransform* Selectable::rectTransform() const {
    return engine::detail::componentAs<RectTransform>(&transform());
}

void Selectable::pointerDown(Vec2 screenPos) {
    if (!acceptsPointer()) return;
    pressed_ = true;
    onPointerDown(screenPos);
}

void Selectable::pointerDrag(Vec2 screenPos) {
    if (!pressed_ || !acceptsPointer()) return;
    onPointerDrag(screenPos);
}

void Selectable::pointerUp(Vec2 screenPos, bool overThis) {
    if (!pressed_) return;
    pressed_ = false;
    // Greyed out while held: the press ends without effect.
    if (acceptsPointer()) onPointerUp(screenPos, overThis);
}

void Selectable::advanceTint(float unscaledDt) {
    const Color target = tintFor(colors, state());
    // Written as a negation so that a NaN duration snaps too, as zero and negative ones do; the
    // division below needs a positive number.
    if (!tintShown_ || !(colors.fadeDuration > 0)) {
        tint_ = fadeFrom_ = fadeTo_ = target;
        fadeDone_ = 1;
        tintShown_ = true;
        return;
    }
    // A new state midway through a fade starts from the colour on screen, so a quick
    // pass of the pointer over a row of buttons never jumps.
    if (!(target == fadeTo_)) {
        fadeFrom_ = tint_;
        fadeTo_ = target;
        fadeDone_ = 0;
    }
    // With a fadeDuration of 0.2, a frame of 0.05 adds a quarter of the way; the cap keeps a long
    // frame from overshooting.
    fadeDone_ = std::min(1.0f, fadeDone_ + std::max(unscaledDt, 0.0f) / colors.fadeDuration);
    tint_ = Color::lerp(fadeFrom_, fadeTo_, fadeDone_);
}

void Selectable::onEnable() { tintShown_ = false; }

void Selectable::onDisable() { pressed_ = false; }

void Selectable::reflect(Reflector<Selectable>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("colors", &Selectable::colors)
        .field("navigation", &Selectable::navigation)
        .field("focusFirst", &Selectable::focusFirst);
}

}  // namespace engine::ui
