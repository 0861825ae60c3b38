#pragma once
// A menu button that goes to another scene by name (the helicopter's, say), with the
// menu's loading overlay shown meanwhile.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}

class SceneButton : public engine::Component {
public:
    // A scene of the build list, by name.
    std::string scene;
    engine::Ref<engine::SceneObject> loading;

    // Shows the overlay and loads the scene at the start of the next frame.
    void open();

    static void reflect(engine::Reflector<SceneButton>& r);
};
