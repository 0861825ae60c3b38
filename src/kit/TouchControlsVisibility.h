#pragma once
// Puts the on-screen sticks and buttons up on a touch device and keeps them away on a
// desktop with a mouse, as the settings' "touchControls" mode says (see
// InputState::touchControlsShown). Hidden, a control is switched off: it takes no
// clicks meant for the view, and the keys it stands for still work from the keyboard.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class TouchControlsVisibility : public engine::Component {
public:
    // The sticks and buttons it shows and hides. It sits on an object that stays active
    // (the canvas), as these come and go.
    std::vector<engine::Ref<engine::SceneObject>> controls;

    // True while the controls are up.
    bool shown() const { return shown_; }

    // Applied before the first frame, so a desktop never sees them flash up.
    void start() override;
    // Follows a touch arriving mid-run; late, so it also overrules a level that put
    // controls up in its own update.
    void lateUpdate() override;

    static void reflect(engine::Reflector<TouchControlsVisibility>& r);

private:
    void apply();

    bool shown_ = false;
};
