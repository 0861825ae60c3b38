#include "engine/ui/Button.h"

#include "engine/io/Reflect.h"

namespace engine::ui {

void Button::click() {
    if (acceptsPointer()) onClick.invoke();
}

void Button::onPointerUp(Vec2 /*screenPos*/, bool overThis) {
    // Sliding off before letting go is how a player takes a press back.
    if (overThis) onClick.invoke();
}

void Button::reflect(Reflector<Button>& r) {
    r.inherit<Selectable>().field("onClick", &Button::onClick).method("click", &Button::click);
}

}  // namespace engine::ui
