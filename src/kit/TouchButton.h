#pragma once
// An on-screen button of the touch controls. While pressed it holds a key and/or a
// pointer button in the input state as the touch source, so game code that reads
// Input::key(...) sees the keyboard and the screen merged: the key stays held until
// both have let go. Fire (pointer 0), zoom (pointer 1), weapon switch (J), use (E)
// and pause (Escape) are such buttons.

#include "engine/input/KeyCode.h"
#include "engine/ui/Selectable.h"

namespace engine {
template <class T>
class Reflector;
}

class TouchButton : public engine::ui::Selectable {
public:
    // Thumbs work it, never the arrow keys or the d-pad, which walk the player meanwhile.
    TouchButton() { navigation = engine::ui::NavigationMode::None; }

    // The key held while pressed; None for none.
    engine::KeyCode key = engine::KeyCode::None;
    // The pointer button held while pressed, 0 to 4; -1 for none. Button 0 is the
    // pointer the press itself came with: the button does not hold it again (the
    // release could never arrive), it only lets the press through to the game.
    int pointerButton = -1;

    // True while this button holds its key or pointer button for the game.
    bool holding() const { return holding_; }

    // Whether a held pointer button 0 is the game's: no UI control is under the pointer
    // or pressed, or the press is on a touch button for pointer 0 (the fire button).
    static bool pointerPressIsForGame();

    // Lets go when greyed out while held, or when the press ended without a release
    // reaching the button.
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(engine::Reflector<TouchButton>& r);

protected:
    void onPointerDown(engine::Vec2 screenPos) override;
    void onPointerUp(engine::Vec2 screenPos, bool overThis) override;

private:
    void hold();
    void release();

    bool holding_ = false;
    // What hold() took, so a field changed mid-press still lets go of the right one.
    engine::KeyCode heldKey_ = engine::KeyCode::None;
    int heldPointer_ = -1;
};
