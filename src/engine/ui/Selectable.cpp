#include "engine/ui/Selectable.h"

#include "engine/io/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::acceptsPointer() const { return interactable && isActiveAndEnabled(); }

RectTransform* Selectable::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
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

void Selectable::onDisable() { pressed_ = false; }

void Selectable::reflect(Reflector<Selectable>& r) {
    r.field("interactable", &Selectable::interactable);
}

}  // namespace engine::ui
