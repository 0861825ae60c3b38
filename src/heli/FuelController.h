#pragma once
// The fuel tanks and their burn. While the engine runs (a start included) the first
// tank in order that still holds fuel loses burnRate pounds per hour; the others wait
// their turn. The burn does not depend on engine speed or load, and nothing refuels.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "heli/HelicopterSetup.h"

namespace engine {
template <class T>
class Reflector;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class EngineController;

class FuelController : public engine::Component {
public:
    // In burn order.
    std::vector<HelicopterSetup::fuelTank> fuelTanks;
    // lb/h while the engine runs.
    float burnRate = 429;
    engine::Ref<EngineController> engineController;

    void start() override;
    void fixedUpdate() override;

    // Pounds in all tanks; 1000 for a helicopter without tanks.
    float totalFuelRemaining() const;
    // Pounds all tanks hold when full; 2000 for a helicopter without tanks.
    float totalFuelCapacity() const;

    static void reflect(engine::Reflector<FuelController>& r);
};

}  // namespace Kestrel::HelicopterSimulation
