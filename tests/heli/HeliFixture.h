#pragma once
// A runtime with the flight model registered and one helicopter object carrying the
// engine and the fuel system, stepped one fixed step per frame.

#include <vector>

#include "common/SimFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "heli/EngineController.h"
#include "heli/FuelController.h"
#include "heli/HeliModule.h"

namespace heli_test {

using Kestrel::HelicopterSetup;
using Kestrel::HelicopterSimulation::EngineController;
using Kestrel::HelicopterSimulation::FuelController;

inline HelicopterSetup::fuelTank tank(float quantity, float capacity) {
    HelicopterSetup::fuelTank t;
    t.fuelQuantity = quantity;
    t.fuelCapacity = capacity;
    return t;
}

class HeliFixture : public testing_support::SimFixture {
protected:
    HeliFixture() { registerHeliTypes(); }

    // The components are configured before the first frame, as a scene would.
    void makeHeli(std::vector<HelicopterSetup::fuelTank> tanks, bool runningAtLoad = true) {
        engine::SceneObject& o = world().createObject("Heli");
        fuel = &o.addComponent<FuelController>();
        fuel->fuelTanks = std::move(tanks);
        eng = &o.addComponent<EngineController>();
        eng->engineRunningAtLoad = runningAtLoad;
    }

    // Frames exactly one fixed step long, so each frame runs one fixed step.
    void fixedSteps(int n, float dt) {
        engine::Time::setFixedDeltaTime(dt);
        step(n, dt);
    }

    FuelController* fuel = nullptr;
    EngineController* eng = nullptr;
};

}  // namespace heli_test
