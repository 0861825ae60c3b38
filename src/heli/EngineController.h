#pragma once
// The engine's running state, a timed start and the engine speed (percent of nominal,
// 0 to 100) that the rotor model, the rotor animation and the sounds follow. The speed
// always trails its target with a first-order lag, so even an engine that runs when the
// scene loads spools up from 0. An empty fuel total stops the engine in the next step.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class FuelController;

class EngineController : public engine::Component {
public:
    // Per second: how fast the engine speed follows its target.
    float engineSpeedDamping = 1;
    bool engineRunningAtLoad = true;
    // Seconds a start takes to raise the target from 0 to 100 %.
    float timeForFullEngineSpeed = 30;

    // State, read by the rest of the flight model and by tests.
    bool engineRunning = true;
    float calculatedEngineSpeed = 0;  // target, %
    float actualEngineSpeed = 0;      // %
    bool engineIsStarting = false;
    engine::Ref<FuelController> fuelController;

    void start() override;
    void fixedUpdate() override;

    // From stopped only: ramps the target up from 0 over timeForFullEngineSpeed.
    void startEngine();
    void stopEngine();
    // Only the running flag: a start in progress still finishes its ramp.
    void setEngineRunning(bool iRunning);
    bool isEngineRunning() const { return engineRunning; }
    float getEngineSpeed() const { return actualEngineSpeed; }

    static void reflect(engine::Reflector<EngineController>& r);
};

}  // namespace Kestrel::HelicopterSimulation
