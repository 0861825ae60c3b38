#pragma once
// Turns the pointer into UI events once per frame, before update(): a press goes to
// the control under the topmost graphic hit, drags follow it while the button is held,
// and the release tells it whether the pointer is still over it (a button click).
// Only ScreenSpaceOverlay canvases take the pointer; camera-texture canvases are
// displays inside the world and get no screen positions.

#include "engine/core/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {

class Graphic;
class Selectable;

struct PointerHit {
    // The topmost raycast-target graphic under the point, or null.
    Graphic* graphic = nullptr;
    // The control that graphic belongs to, or null when it has none or the nearest one
    // does not accept the pointer (it still blocks what lies beneath).
    Selectable* selectable = nullptr;
};

class EventSystem : public engine::RuntimeService {
public:
    explicit EventSystem(engine::Runtime& runtime) : runtime_(runtime) {}

    void beforeUpdate(engine::Runtime& runtime) override;

    // What a press at this screen point (pixels, origin bottom-left) would land on.
    PointerHit raycast(Vec2 screenPos) const;
    // The pointer is over a raycast-target graphic, or a UI press is still held: game
    // code should not treat the pointer as its own (a HUD click must not fire the gun).
    bool pointerOverUi() const;
    // The control a held press started on, or null.
    Selectable* pressedSelectable() const { return pressed_.get(); }

    // The current runtime's event system, or null when none is installed.
    static EventSystem* current();

private:
    void press(Vec2 pos);
    void release(Vec2 pos);

    engine::Runtime& runtime_;
    engine::Ref<Selectable> pressed_;
};

// EventSystem::current()->pointerOverUi(), false when there is none.
bool pointerOverUi();

}  // namespace engine::ui
