#include "engine/ui/EventSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

// The control a hit on g belongs to: the first enabled Selectable on g's object or
// above it, up to its canvas. Null when there is none or it does not take the pointer.
Selectable* controlOf(const Graphic& g, const Canvas& canvas) {
    for (const SceneObject* o = &g.sceneObject(); o; o = o->parentObject()) {
        for (Selectable* s : o->getComponents<Selectable>())
            if (s->enabled()) return s->acceptsPointer() ? s : nullptr;
        if (o == &canvas.sceneObject()) break;
    }
    return nullptr;
}

}  // namespace

PointerHit EventSystem::raycast(Vec2 screenPos) const {
    const std::vector<Canvas*> canvases = canvasesInDrawOrder(runtime_.world());
    // Top first: the last canvas drawn, and in it the last graphic drawn.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        if ((*c)->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        const std::vector<Graphic*> graphics = (*c)->graphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget) continue;
            const RectTransform* rt = (*g)->rectTransform();
            if (!rt || !rt->screenRect().contains(screenPos)) continue;
            return {*g, controlOf(**g, **c)};
        }
    }
    return {};
}

void EventSystem::press(Vec2 pos) {
    pressed_ = raycast(pos).selectable;
    if (Selectable* s = pressed_.get()) s->pointerDown(pos);
}

void EventSystem::release(Vec2 pos) {
    Selectable* s = pressed_.get();
    pressed_ = nullptr;
    if (s) s->pointerUp(pos, raycast(pos).selectable == s);
}

void EventSystem::beforeUpdate(engine::Runtime& runtime) {
    const InputState& in = runtime.input();
    const Vec2 pos = in.pointerPosition();
    const bool down = in.pointerDown(0);
    const bool up = in.pointerUp(0);
    const bool held = in.pointer(0);

    // A control switched off or destroyed mid-press has already let go.
    if (Selectable* s = pressed_.get(); s && !s->pressed()) pressed_ = nullptr;

    // Edges only say what happened this frame, not in which order: a press held from
    // an earlier frame ends first (where the pointer got to counts as its last drag),
    // and a press and release inside one frame is a click.
    if (Selectable* s = pressed_.get(); s && up) {
        s->pointerDrag(pos);
        release(pos);
    }
    if (down) {
        press(pos);
        if (!held) release(pos);
    } else if (Selectable* s = pressed_.get(); s && held) {
        s->pointerDrag(pos);
    }
}

bool EventSystem::pointerOverUi() const {
    return pressed_ || raycast(runtime_.input().pointerPosition()).graphic != nullptr;
}

EventSystem* EventSystem::current() {
    engine::Runtime* rt = engine::Runtime::current();
    return rt ? rt->service<EventSystem>() : nullptr;
}

bool pointerOverUi() {
    const EventSystem* es = EventSystem::current();
    return es && es->pointerOverUi();
}

}  // namespace engine::ui
