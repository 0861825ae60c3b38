#pragma once
// Base of the controls the pointer works (buttons, sliders). The event system finds
// one above the graphic a press lands on and sends it the press, drags and release.

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class RectTransform;

class Selectable : public engine::Component {
public:
    // False greys the control out: it ignores the pointer but still blocks what lies beneath.
    bool interactable = true;

    // Enabled, on an active object and interactable.
    bool acceptsPointer() const;
    // Between a press on it and the release; for drawing it held down.
    bool pressed() const { return pressed_; }
    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;

    // Pointer events in screen pixels (origin bottom-left). The event system sends them;
    // a control that does not accept the pointer ignores them. A release ends the press
    // whatever happens, and `overThis` says whether the pointer was still over it.
    void pointerDown(Vec2 screenPos);
    void pointerDrag(Vec2 screenPos);
    void pointerUp(Vec2 screenPos, bool overThis);

    // A press does not survive the control being switched off.
    void onDisable() override;

    static void reflect(Reflector<Selectable>& r);

protected:
    Selectable() = default;
    virtual void onPointerDown(Vec2 /*screenPos*/) {}
    virtual void onPointerDrag(Vec2 /*screenPos*/) {}
    virtual void onPointerUp(Vec2 /*screenPos*/, bool /*overThis*/) {}

private:
    bool pressed_ = false;
};

}  // namespace engine::ui
