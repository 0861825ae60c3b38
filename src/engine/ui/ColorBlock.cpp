/*
 * Decides which state a control shows, turns that state into a tint and multiplies colours,
 * keeping no state of its own; reflect ties the tint fields and fade time to their names.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/io/Codec.h"
#include "engine/io/Validators.h"

namespace engine::ui {

void ColorBlock::reflect(RecordReflector<ColorBlock>& r) {
    r.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("selectedColor", &ColorBlock::selectedColor)
        .field("disabledColor", &ColorBlock::disabledColor)
        .field("fadeDuration", &ColorBlock::fadeDuration, valid::notNegative);
}

// The first flag that holds decides, so the order of the tests is the precedence: a control both
// selected and hovered returns Selected.
SelectionState selectionState(bool acceptsPointer, bool pressed, bool selected, bool hovered) {
    if (!acceptsPointer) return SelectionState::Disabled;
    if (pressed) return SelectionState::Pressed;
    if (selected) return SelectionState::Selected;
    if (hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color tintFor(const ColorBlock& colors, SelectionState state) {
    switch (state) {
        case SelectionState::Normal:
            return colors.normalColor;
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        case SelectionState::Selected:
            return colors.selectedColor;
        case SelectionState::Disabled:
            return colors.disabledColor;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return colors.normalColor;
}

// Nothing is clamped: 0.5 times a tint of 1.3 gives 0.65, and 1 gives 1.3.
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine::ui
