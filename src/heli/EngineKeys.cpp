/*
 * Passes two key presses on to the EngineController found on the same object, and does nothing
 * without one.
 */
#include "heli/EngineKeys.h"

#include "engine/input/InputState.h"
#include "engine/io/KeyCodeCodec.h"
#include "engine/io/Reflect.h"
#include "heli/EngineController.h"

namespace Kestrel::HelicopterSimulation {

void EngineKeys::start() { engine_ = getComponent<EngineController>(); }

void EngineKeys::update() {
    EngineController* engine = engine_.get();
    if (!engine) return;
    if (startKey != engine::KeyCode::None && engine::Input::keyDown(startKey))
        engine->startEngine();
    // Tested after the start key, so when both go down in one frame the stop wins: it clears both
    // flags the start has just set.
    if (stopKey != engine::KeyCode::None && engine::Input::keyDown(stopKey)) engine->stopEngine();
}

void EngineKeys::reflect(engine::Reflector<EngineKeys>& r) {
    r.field("startKey", &EngineKeys::startKey)
        .field("stopKey", &EngineKeys::stopKey)
        .needs<EngineController>();
}

}  // namespace Kestrel::HelicopterSimulation
