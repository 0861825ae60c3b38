#pragma once
// Turns the player's input into UI events once per frame, before update():
// - the pointer: a press goes to the control under the topmost graphic hit, drags
//   follow it while the button is held, and the release tells it whether the pointer
//   is still over it (a button click); the control under the pointer is hovered;
// - keyboard and gamepad: the arrow keys, the d-pad and the left stick move the focus
//   to the nearest navigable control that way (held, they repeat on real time, so a
//   menu that froze the game still works), and Return, keypad Enter and the pad's "a"
//   click the focused button. Left and right (up and down) on a focused slider that
//   runs that way step its value instead.
// Only ScreenSpaceOverlay canvases take part; camera-texture canvases are displays
// inside the world and get no screen positions.

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct PointerHit {
    // The topmost raycast-target graphic under the point, or null.
    Graphic* graphic = nullptr;
    // The control that graphic belongs to, or null when it has none or the nearest one
    // does not accept the pointer (it still blocks what lies beneath).
    Selectable* selectable = nullptr;
};

class EventSystem : public engine::RuntimeService {
public:
    // Left stick deflection that counts as a push, on the larger of its two axes.
    static constexpr float kStickDeadZone = 0.5f;

    explicit EventSystem(engine::Runtime& runtime) : runtime_(runtime) {}

    // Pointer, hover, then focus and clicks from keys and the pad.
    void beforeUpdate(engine::Runtime& runtime) override;
    // Every control's tint moves towards its state after the frame's game code ran.
    void afterLateUpdate(engine::Runtime& runtime) override;

    // What a press at this screen point (pixels, origin bottom-left) would land on.
    PointerHit raycast(Vec2 screenPos) const;
    // The pointer is over a raycast-target graphic, or this frame's press (held or just
    // let go) began on one: game code should not treat the pointer as its own. A HUD click
    // must not fire the gun, nor must a click on a panel's Resume, which takes the panel
    // away and starts time in the very frame of the click.
    bool pointerOverUi() const;
    // The control a held press started on, or null.
    Selectable* pressedSelectable() const { return pressed_.get(); }
    // The control under the pointer as of this frame, or null.
    Selectable* hoveredSelectable() const { return hovered_.get(); }

    // The control with the keyboard and gamepad focus, or null. Focus starts on none;
    // the first move picks the navigable control nearest the screen's top-left corner.
    Selectable* selected() const { return selected_.get(); }
    // Gives s the focus now (null takes it away). One that is not navigable loses it
    // again at the next frame.
    void setSelected(Selectable* s);
    // Focus may rest on s: its navigation is Automatic, it accepts the pointer, it is on
    // a shown ScreenSpaceOverlay canvas (inside the topmost modal one while one is shown),
    // and it is the control the pointer would hit at its own rect's centre.
    bool navigable(const Selectable& s) const;
    // Every control focus may rest on now, in hierarchy order.
    std::vector<Selectable*> navigableSelectables() const;

    // An active, enabled ScreenSpaceOverlay canvas marked modal is shown.
    bool modalShown() const { return topModal() != nullptr; }

    // The current runtime's event system, or null when none is installed.
    static EventSystem* current();

private:
    void pointerEvents(const InputState& in);
    void hover(const InputState& in);
    void navigation(const InputState& in, float realSeconds);
    void move(MoveDirection d);
    bool stepSlider(Selectable& s, MoveDirection d);
    void press(Vec2 pos);
    void release(Vec2 pos);
    // The topmost shown modal overlay canvas, or null.
    const Canvas* topModal() const;

    engine::Runtime& runtime_;
    engine::Ref<Selectable> pressed_;
    engine::Ref<Selectable> hovered_;
    engine::Ref<Selectable> selected_;
    // The press of this frame, held or let go in it, began over a raycast-target graphic.
    bool pressBeganOnUi_ = false;
    MoveRepeater repeater_;
    MoveDirection stickLastFrame_ = MoveDirection::None;
};

// EventSystem::current()->pointerOverUi(), false when there is none.
bool pointerOverUi();

}  // namespace engine::ui
