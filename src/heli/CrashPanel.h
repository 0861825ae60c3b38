#pragma once
// The panel that says how the flight ended, with a Restart (the R key too) that flies the
// scene again from the pad, and Home for the menu. It shows once the helicopter's
// CrashDetector has crashed; the key reminder and the pause menu go away under it, so
// that nothing starts the stopped time again.

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace Kestrel::HelicopterSimulation {
class CrashDetector;
}

class CrashPanel : public engine::Component {
public:
    engine::Ref<Kestrel::HelicopterSimulation::CrashDetector> detector;
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::ui::Text> message;  // takes the detector's cause
    // Shown while flying, hidden under the panel (key reminders, the pause menu).
    std::vector<engine::Ref<engine::SceneObject>> hideOnCrash;
    engine::KeyCode restartKey = engine::KeyCode::R;
    int homeScene = 1;  // the main menu

    bool shown() const { return shown_; }

    void update() override;
    // The scene again, time running.
    void restart();
    void home();

    static void reflect(engine::Reflector<CrashPanel>& r);

private:
    void show();

    bool shown_ = false;
};
