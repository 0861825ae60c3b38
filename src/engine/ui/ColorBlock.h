#pragma once
// The tints a control's own image is multiplied by in each of its states, and the rule
// for which state shows. Tints multiply, so a white image takes the tint's colour and a
// channel above 1 brightens (a dark plate lit up on hover).

#include "engine/core/Color.h"

namespace engine {
template <class R>
class RecordReflector;
}

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor = Color::white();
    // The pointer is over the control. Brighter, as the game's plates are dark colours
    // under white labels; a white plate needs a tint of its own to show it.
    Color highlightedColor{1.3f, 1.3f, 1.3f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    // The control has keyboard or gamepad focus (the focus ring shows it too).
    Color selectedColor{1.3f, 1.3f, 1.3f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.8f};
    // Real seconds a change of state takes to blend in; 0 switches at once.
    float fadeDuration = 0.1f;

    static void reflect(RecordReflector<ColorBlock>& r);
};

// Greyed out beats held down, held down beats focus, focus beats the pointer being over it.
SelectionState selectionState(bool acceptsPointer, bool pressed, bool selected, bool hovered);
// The tint of that state.
Color tintFor(const ColorBlock& colors, SelectionState state);

// Channel by channel, alpha too.
Color multiply(Color a, Color b);

}  // namespace engine::ui
