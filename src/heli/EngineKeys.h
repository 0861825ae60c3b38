#pragma once
// The cockpit's engine switch on the keyboard: one key starts the engine (its timed
// ramp), another stops it. On the helicopter object, beside the EngineController.

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class EngineController;

class EngineKeys : public engine::Component {
public:
    engine::KeyCode startKey = engine::KeyCode::I;  // ignition
    engine::KeyCode stopKey = engine::KeyCode::O;   // off

    void start() override;
    void update() override;

    static void reflect(engine::Reflector<EngineKeys>& r);

private:
    engine::Ref<EngineController> engine_;
};

}  // namespace Kestrel::HelicopterSimulation
