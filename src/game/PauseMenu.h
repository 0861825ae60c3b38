#pragma once
// Escape (or the pad's back button) pauses a scene that has no level controller of its
// own, the helicopter's: time stops under a panel with Resume and Home.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class PauseMenu : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;
    // Shown while playing, hidden under the panel (readouts, key reminders).
    std::vector<engine::Ref<engine::SceneObject>> hideWhilePaused;
    // Where Home goes: the main menu.
    int homeScene = 1;

    bool paused() const { return paused_; }

    // Escape pauses, and resumes again.
    void update() override;
    void pause();
    void resume();
    void home();

    static void reflect(engine::Reflector<PauseMenu>& r);

private:
    void showPanel(bool paused);

    bool paused_ = false;
};
