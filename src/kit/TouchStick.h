#pragma once
// An on-screen stick of the touch controls: a press inside its rect and the drag that
// follows deflect it by how far the pointer is from the rect's centre (the rect's edge
// is full deflection), fed to the input state as the named stick. assets/input.json
// turns the "move" stick into the Horizontal and Vertical axes and the "look" stick
// into Mouse X and Mouse Y. Letting go centres it. A knob, when it has one, shows the
// deflection under the thumb.

#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {
template <class T>
class Reflector;
}
namespace engine::ui {
class RectTransform;
}

class TouchStick : public engine::ui::Selectable {
public:
    // Thumbs work it, never the arrow keys or the d-pad, which walk the player meanwhile.
    TouchStick() { navigation = engine::ui::NavigationMode::None; }

    std::string stick = "move";
    // A child drawn at the centre, moved out towards the rim with the deflection (none: no knob).
    engine::Ref<engine::ui::RectTransform> knob;

    // The deflection fed last, each component -1 to 1 and the whole at most 1 long.
    engine::Vec2 value() const { return value_; }

    // Centres when the press ended without a release reaching the stick.
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    static void reflect(engine::Reflector<TouchStick>& r);

protected:
    void onPointerDown(engine::Vec2 screenPos) override;
    void onPointerDrag(engine::Vec2 screenPos) override;
    void onPointerUp(engine::Vec2 screenPos, bool overThis) override;

private:
    void deflectTowards(engine::Vec2 screenPos);
    void feed(engine::Vec2 v);

    engine::Vec2 value_;
};
