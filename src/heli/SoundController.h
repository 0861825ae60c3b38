#pragma once
// The rotor and engine sounds. Both sources start playing, silent, when the component
// starts and keep playing; every fixed step sets their pitch and volume: the rotor's
// from the displayed rotor speed (silent up to 40 %), the engine's from an engine speed
// that the sound follows at 1 per second up and five times more slowly down.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
template <class T>
class Reflector;
class AudioSource;
}  // namespace engine

namespace Kestrel::HelicopterSimulation {

class EngineController;
class RotorRotator;

class SoundController : public engine::Component {
public:
    // Found when the component starts, under the EngineSound and RotorSound markers.
    engine::Ref<engine::AudioSource> engineSound;
    engine::Ref<engine::AudioSource> rotorSound;
    engine::Ref<RotorRotator> rotorRotator;
    engine::Ref<EngineController> engineController;
    float heardEngineSpeed = 0;  // %

    void start() override;
    void fixedUpdate() override;

    static void reflect(engine::Reflector<SoundController>& r);
};

}  // namespace Kestrel::HelicopterSimulation
