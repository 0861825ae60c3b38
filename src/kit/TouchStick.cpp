/*
 * Maps the pointer's place in the stick's rect to a deflection and feeds it to the input state.
 * Press and drag go through deflectTowards(), while release, disabling and destruction feed zero;
 * feed() is the one place that stores the value, moves the knob and reports to the input.
 */
#include "kit/TouchStick.h"

#include "engine/core/Rect.h"
#include "engine/input/InputState.h"
#include "engine/io/Reflect.h"
#include "engine/ui/RectTransform.h"

void TouchStick::update() {
    if (!pressed() && (value_.x != 0 || value_.y != 0)) feed({});
}

void TouchStick::onDisable() {
    feed({});
    Selectable::onDisable();
}

void TouchStick::onDestroy() { feed({}); }

void TouchStick::onPointerDown(engine::Vec2 screenPos) { deflectTowards(screenPos); }

void TouchStick::onPointerDrag(engine::Vec2 screenPos) { deflectTowards(screenPos); }

void TouchStick::onPointerUp(engine::Vec2, bool) { feed({}); }

void TouchStick::deflectTowards(engine::Vec2 screenPos) {
    const engine::ui::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->screenRect();
    const engine::Vec2 half{r.width * 0.5f, r.height * 0.5f};
    // A rect without area would divide by zero below; the last deflection then stays.
    if (half.x <= 0 || half.y <= 0) return;
    // With a rect 200 wide starting at x 100, half.x is 100 and the centre 200, so a pointer at
    // 250 gives 0.5.
    engine::Vec2 v{(screenPos.x - (r.x + half.x)) / half.x,
                   (screenPos.y - (r.y + half.y)) / half.y};
    // Past the rim the stick points at the finger at full deflection, not beyond it.
    const float length = v.magnitude();
    // A corner press of (1, 1), about 1.41 long, becomes about (0.71, 0.71).
    if (length > 1) v = v / length;
    feed(v);
}

void TouchStick::feed(engine::Vec2 v) {
    value_ = v;
    if (knob) {
        const engine::ui::RectTransform* rt = rectTransform();
        // The stick's own units are the knob's as a child of it: full deflection is the rim.
        const engine::Rect r = rt ? rt->rect() : engine::Rect{};
        knob->setAnchoredPosition({v.x * r.width * 0.5f, v.y * r.height * 0.5f});
    }
    if (engine::InputState* in = engine::InputState::current()) in->feed().stick(stick, v);
}

void TouchStick::reflect(engine::Reflector<TouchStick>& r) {
    r.inherit<engine::ui::Selectable>()
        .field("stick", &TouchStick::stick,
               [](const std::string& s) -> std::string {
                   return s.empty() ? "must not be empty" : "";
               })
        .field("knob", &TouchStick::knob);
}
