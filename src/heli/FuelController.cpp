/*
 * Burns fuel in fixed steps and sums the tanks for the gauges and the helicopter's mass. The start
 * stores the engine reference that each step consults; while it is empty or the engine is stopped,
 * the quantities stay as they are. The totals are summed afresh on each call, so they follow the
 * burn without any cached value.
 */
#include "heli/FuelController.h"

#include <string>

#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "heli/EngineController.h"

namespace Kestrel::HelicopterSimulation {

namespace {
// What a helicopter without tanks reports, so that its gauges and mass still read sanely.
constexpr float kNoTanksRemaining = 1000;
constexpr float kNoTanksCapacity = 2000;
constexpr float kSecondsPerHour = 3600;
}  // namespace

void FuelController::start() {
    engineController = getComponent<EngineController>();
    if (!engineController) {
        engine::Log::write("FuelController on '" + name() +
                           "': no EngineController on the same object; no fuel will burn");
    }
}

void FuelController::fixedUpdate() {
    const EngineController* engine = engineController.get();
    if (!engine || !engine->engineRunning) return;
    for (HelicopterSetup::fuelTank& tank : fuelTanks) {
        // Written as a negated test so that a NaN quantity is skipped too.
        if (!(tank.fuelQuantity > 0)) continue;
        // One tank per step: what the emptying tank cannot give is not taken from the next.
        const float before = tank.fuelQuantity;
        // Pounds per hour become pounds for this step: 429 lb/h is about 0.119 lb a second.
        const float burned = burnRate / kSecondsPerHour * engine::Time::deltaTime();
        // The upper bound keeps a negative burnRate from adding fuel.
        tank.fuelQuantity = engine::math::clamp(before - burned, 0.0f, before);
        return;
    }
}

float FuelController::totalFuelRemaining() const {
    if (fuelTanks.empty()) return kNoTanksRemaining;
    float sum = 0;
    for (const auto& tank : fuelTanks) sum += tank.fuelQuantity;
    return sum;
}

float FuelController::totalFuelCapacity() const {
    if (fuelTanks.empty()) return kNoTanksCapacity;
    float sum = 0;
    for (const auto& tank : fuelTanks) sum += tank.fuelCapacity;
    return sum;
}

void FuelController::reflect(engine::Reflector<FuelController>& r) {
    r.field("fuelTanks", &FuelController::fuelTanks).field("burnRate", &FuelController::burnRate);
}

}  // namespace Kestrel::HelicopterSimulation
