/*
 * Turns presses on an on-screen button into key and pointer-button input from the touch source. A
 * press runs hold(), which records what it took; a pointer release, greying out, disabling or
 * destruction runs release(), which gives back exactly that. holding_ pairs the two, so repeated
 * calls of either feed nothing twice.
 */
#include "kit/TouchButton.h"

#include <string>

#include "engine/input/InputState.h"
#include "engine/io/KeyCodeCodec.h"
#include "engine/io/Reflect.h"
#include "engine/physics/PhysicsCodec.h"
#include "engine/ui/EventSystem.h"

namespace {

engine::InputState* input() { return engine::InputState::current(); }

}  // namespace

bool TouchButton::pointerPressIsForGame() {
    if (!engine::ui::pointerOverUi()) return true;
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    // A cast of null, or of a pressed control of another kind, gives null, so the press then stays
    // with the UI.
    const auto* fire =
        events ? dynamic_cast<const TouchButton*>(events->pressedSelectable()) : nullptr;
    return fire && fire->pointerButton == 0;
}

void TouchButton::update() {
    // Greyed out, the button lets go at once rather than at a release it would ignore.
    if (holding_ && (!pressed() || !acceptsPointer())) release();
}

void TouchButton::onDisable() {
    release();
    Selectable::onDisable();
}

void TouchButton::onDestroy() { release(); }

void TouchButton::onPointerDown(engine::Vec2) { hold(); }

void TouchButton::onPointerUp(engine::Vec2, bool) { release(); }

void TouchButton::hold() {
    engine::InputState* in = input();
    if (holding_ || !in) return;
    engine::InputFeed feed = in->feed();
    heldKey_ = key;
    // Button 0 becomes -1 here, so neither hold() nor release() feeds it; 2 stays 2.
    heldPointer_ = pointerButton > 0 ? pointerButton : -1;
    if (heldKey_ != engine::KeyCode::None) feed.keyDown(heldKey_, engine::InputSource::Touch);
    if (heldPointer_ > 0) feed.pointerDown(heldPointer_, engine::InputSource::Touch);
    holding_ = true;
}

void TouchButton::release() {
    if (!holding_) return;
    // Cleared even when there is no input state left to feed, so a later hold() can start afresh.
    holding_ = false;
    engine::InputState* in = input();
    if (!in) return;
    engine::InputFeed feed = in->feed();
    if (heldKey_ != engine::KeyCode::None) feed.keyUp(heldKey_, engine::InputSource::Touch);
    if (heldPointer_ > 0) feed.pointerUp(heldPointer_, engine::InputSource::Touch);
}

void TouchButton::reflect(engine::Reflector<TouchButton>& r) {
    r.inherit<engine::ui::Selectable>()
        .field("key", &TouchButton::key)
        .field("pointerButton", &TouchButton::pointerButton, [](int b) -> std::string {
            return b >= -1 && b < engine::kPointerButtonCount ? "" : "must be -1 (none) or 0 to 4";
        });
}
