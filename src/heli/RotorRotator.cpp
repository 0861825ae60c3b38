/*
 * Lets a rotor speed in percent trail the engine speed, then turns the main and tail rotor
 * transforms by the angle that speed covers in the frame. Both rotors share the one trailing speed
 * and differ only in axis and full-speed rate. The engine controller is looked up at the start,
 * and without it the update leaves speed and rotors as they are.
 */
#include "heli/RotorRotator.h"

#include <string>

#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/io/Validators.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "heli/EngineController.h"
#include "heli/HeliCodec.h"

namespace Kestrel::HelicopterSimulation {

namespace {

void spin(engine::Transform* rotor, HelicopterSetup::axes axis, float degrees) {
    if (!rotor) return;
    engine::Vec3 e;
    switch (axis) {
        case HelicopterSetup::axes::X:
            e.x = degrees;
            break;
        case HelicopterSetup::axes::Y:
            e.y = degrees;
            break;
        case HelicopterSetup::axes::Z:
            e.z = degrees;
            break;
    }
    // Self space keeps the turn about the rotor's own axis however the helicopter is tilted.
    rotor->rotate(e, engine::Space::Self);
}

}  // namespace

void RotorRotator::start() { engineController = getComponent<EngineController>(); }

void RotorRotator::update() {
    const EngineController* engine = engineController.get();
    if (!engine) return;
    const float E = engine->actualEngineSpeed;
    calculatedRotorSpeed = E;
    // The gap's direction picks the rate. With the defaults and a 0.02 s frame, going from 50
    // towards 100 gains 1 point, while going from 100 towards 0 loses only 0.2.
    const float rate =
        E > actualRotorSpeed ? rotorSpeedIncreadingDamping : rotorSpeedDecreasingDamping;
    const float dt = engine::Time::deltaTime();
    // This comes before the spins, so both rotors turn at this frame's speed. At 100 % and -1000
    // degrees per second, a 0.02 s frame turns the main rotor by -20 degrees.
    actualRotorSpeed = engine::math::lerp(actualRotorSpeed, E, rate * dt);
    spin(mainRotor.get(), mainRotorRotationAxis,
         actualRotorSpeed / 100.0f * hundredPercentMainRotorSpeed * dt);
    spin(tailRotor.get(), tailRotorRotationAxis,
         actualRotorSpeed / 100.0f * hundredPercentTailRotorSpeed * dt);
}

void RotorRotator::reflect(engine::Reflector<RotorRotator>& r) {
    r.field("mainRotor", &RotorRotator::mainRotor)
        .field("mainRotorRotationAxis", &RotorRotator::mainRotorRotationAxis)
        .field("hundredPercentMainRotorSpeed", &RotorRotator::hundredPercentMainRotorSpeed)
        .field("tailRotor", &RotorRotator::tailRotor)
        .field("tailRotorRotationAxis", &RotorRotator::tailRotorRotationAxis)
        .field("hundredPercentTailRotorSpeed", &RotorRotator::hundredPercentTailRotorSpeed)
        .field("rotorSpeedIncreadingDamping", &RotorRotator::rotorSpeedIncreadingDamping,
               engine::valid::notNegative)
        .field("rotorSpeedDecreasingDamping", &RotorRotator::rotorSpeedDecreasingDamping,
               engine::valid::notNegative)
        .needs<EngineController>();
}

}  // namespace Kestrel::HelicopterSimulation
