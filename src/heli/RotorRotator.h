#pragma once
// Spins the main and tail rotor models and keeps the rotor speed the cockpit shows and
// the rotor sound follows: it trails the engine speed, quickly while spooling up and
// slowly while coasting down, so a stopped engine leaves the rotor turning for a while.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "heli/HelicopterSetup.h"

namespace engine {
template <class T>
class Reflector;
class Transform;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class EngineController;

class RotorRotator : public engine::Component {
public:
    engine::Ref<engine::Transform> mainRotor;
    HelicopterSetup::axes mainRotorRotationAxis = HelicopterSetup::axes::Y;
    float hundredPercentMainRotorSpeed = -1000;  // degrees per second; the sign is the sense
    engine::Ref<engine::Transform> tailRotor;
    HelicopterSetup::axes tailRotorRotationAxis = HelicopterSetup::axes::X;
    float hundredPercentTailRotorSpeed = -500;  // degrees per second
    float rotorSpeedIncreadingDamping = 1;      // per second, spooling up
    float rotorSpeedDecreasingDamping = 0.1f;   // per second, coasting down
    // State, %.
    float calculatedRotorSpeed = 0;
    float actualRotorSpeed = 0;
    engine::Ref<EngineController> engineController;

    void start() override;
    void update() override;

    float getRotorSpeed() const { return actualRotorSpeed; }

    static void reflect(engine::Reflector<RotorRotator>& r);
};

}  // namespace Kestrel::HelicopterSimulation
