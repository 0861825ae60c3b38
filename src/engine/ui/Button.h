#pragma once
// A control that fires onClick when pressed and released over it.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
public:
    engine::Event onClick;

    // Fires onClick as a pointer click would (keyboard and pad menus); nothing happens
    // when the button does not accept the pointer.
    void click();

    static void reflect(Reflector<Button>& r);

protected:
    void onPointerUp(Vec2 screenPos, bool overThis) override;
};

}  // namespace engine::ui
