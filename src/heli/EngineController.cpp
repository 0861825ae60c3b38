/*
 * Works the engine speed out in two stages: the running and starting flags set a target, and the
 * actual speed then closes part of the gap to it in each fixed step. Calls from outside change the
 * flags, and fixedUpdate() turns them into speed, so a call shows its effect from the next step
 * on.
 */
#include "heli/EngineController.h"

#include <string>

#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "heli/FuelController.h"

namespace Kestrel::HelicopterSimulation {

void EngineController::start() {
    fuelController = getComponent<FuelController>();
    if (!fuelController) {
        // Without it the engine cannot run dry; say so once rather than in every step.
        engine::Log::write("EngineController on '" + name() +
                           "': no FuelController on the same object; the engine will "
                           "never run out of fuel");
    }
    engineRunning = engineRunningAtLoad;
    // An engine running at load gets its full target at once, without the timed ramp.
    calculatedEngineSpeed = engineRunning ? 100.0f : 0.0f;
    engineIsStarting = false;
}

void EngineController::fixedUpdate() {
    const float dt = engine::Time::deltaTime();
    // Comes before the ramp so that a dry tank also cancels a start in progress. Written as "not
    // more than 0" so that a NaN total counts as empty too.
    if (FuelController* fuel = fuelController.get(); fuel && !(fuel->totalFuelRemaining() > 0)) {
        engineRunning = false;
        engineIsStarting = false;
        calculatedEngineSpeed = 0;
    }
    if (engineIsStarting) {
        // With a 30 s start and a 0.02 s step this adds about 0.067 points a step, so 100 is
        // reached after some 1500 steps.
        calculatedEngineSpeed += 100.0f / timeForFullEngineSpeed * dt;
        if (calculatedEngineSpeed >= 100) {
            calculatedEngineSpeed = 100;
            engineIsStarting = false;
        }
    } else {
        calculatedEngineSpeed = engineRunning ? 100.0f : 0.0f;
    }
    actualEngineSpeed =
        engine::math::lerp(actualEngineSpeed, calculatedEngineSpeed, engineSpeedDamping * dt);
}

void EngineController::startEngine() {
    // The flag is set as soon as a start begins, so a second call during the ramp returns here and
    // does not send the target back to 0.
    if (engineRunning) return;
    engineIsStarting = true;
    engineRunning = true;
    calculatedEngineSpeed = 0;
}

// Leaves the target alone: with both flags down the next step sets it to 0, and the actual speed
// then runs down with its lag.
void EngineController::stopEngine() {
    engineRunning = false;
    engineIsStarting = false;
}

void EngineController::setEngineRunning(bool iRunning) { engineRunning = iRunning; }

void EngineController::reflect(engine::Reflector<EngineController>& r) {
    r.field("engineSpeedDamping", &EngineController::engineSpeedDamping, engine::valid::notNegative)
        .field("engineRunningAtLoad", &EngineController::engineRunningAtLoad)
        // A start of no length would divide by zero; a negative one would never end.
        .field("timeForFullEngineSpeed", &EngineController::timeForFullEngineSpeed,
               [](float v) -> std::string { return v > 0 ? "" : "must be more than 0 seconds"; })
        .method("startEngine", &EngineController::startEngine)
        .method("stopEngine", &EngineController::stopEngine)
        .method("setEngineRunning", &EngineController::setEngineRunning);
}

}  // namespace Kestrel::HelicopterSimulation
