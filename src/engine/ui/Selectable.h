#pragma once
// Base of the controls the pointer works (buttons, sliders). The event system finds
// one above the graphic a press lands on and sends it the press, drags and release;
// it also tells the control when the pointer is over it and when it has the keyboard
// and gamepad focus, and the control's own image is tinted to show that.

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/ColorBlock.h"

namespace engine {
template <class T>
class Reflector;
}

namespace engine::ui {

class EventSystem;
class RectTransform;

// None keeps a control out of keyboard and gamepad focus (HUD buttons the thumbs press).
enum class NavigationMode { Automatic, None };

class Selectable : public engine::Component {
public:
    // False greys the control out: it ignores the pointer but still blocks what lies beneath.
    bool interactable = true;
    ColorBlock colors;
    NavigationMode navigation = NavigationMode::Automatic;
    // The keys and the pad focus this control first when they find nothing focused (a
    // panel's main action), rather than the one nearest the top-left.
    bool focusFirst = false;

    // Enabled, on an active object and interactable.
    bool acceptsPointer() const;
    // Between a press on it and the release; for drawing it held down.
    bool pressed() const { return pressed_; }
    // The pointer is over it and no other control lies above it there (as of this frame).
    bool hovered() const { return hovered_; }
    // It has the keyboard and gamepad focus.
    bool selected() const { return selected_; }
    // Which of the colour block's tints applies now.
    SelectionState state() const;
    // The tint to draw the control's own image with: state()'s, or on the way to it.
    Color tint() const;
    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;

    // Pointer events in screen pixels (origin bottom-left). The event system sends them;
    // a control that does not accept the pointer ignores them. A release ends the press
    // whatever happens, and `overThis` says whether the pointer was still over it.
    void pointerDown(Vec2 screenPos);
    void pointerDrag(Vec2 screenPos);
    void pointerUp(Vec2 screenPos, bool overThis);

    // Blends tint() towards the state's tint over colors.fadeDuration (real seconds).
    void advanceTint(float unscaledDt);

    // Shown again, it shows its state at once rather than fading in from when it hid.
    void onEnable() override;
    // A press does not survive the control being switched off.
    void onDisable() override;

    static void reflect(Reflector<Selectable>& r);

protected:
    Selectable() = default;
    virtual void onPointerDown(Vec2 /*screenPos*/) {}
    virtual void onPointerDrag(Vec2 /*screenPos*/) {}
    virtual void onPointerUp(Vec2 /*screenPos*/, bool /*overThis*/) {}

private:
    friend class EventSystem;

    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
    // The tint fade: from fadeFrom_ to fadeTo_, fadeDone_ of the way there.
    bool tintShown_ = false;
    Color fadeFrom_, fadeTo_, tint_;
    float fadeDone_ = 1;
};

}  // namespace engine::ui
