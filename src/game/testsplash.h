#pragma once
// The splash of the start-up scene: six seconds of it, then the main menu.

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class Reflector;
}

class testsplash : public engine::Component {
public:
    // Restarts game time (a paused level's home button leaves it at 0) and schedules
    // levelload.
    void start() override;
    // Loads the main menu scene by its name.
    void levelload();

    static void reflect(engine::Reflector<testsplash>& r);
};
