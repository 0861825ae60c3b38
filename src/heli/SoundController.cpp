/*
 * Finds the two audio sources through marker components, starts them at zero volume, and from then
 * on maps rotor and engine speed to pitch and volume in every fixed step. The rotor sound takes
 * its speed directly, while the engine sound keeps a smoothed speed of its own between steps.
 */
#include "heli/SoundController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "heli/EngineController.h"
#include "heli/EngineSound.h"
#include "heli/RotorRotator.h"
#include "heli/RotorSound.h"

namespace Kestrel::HelicopterSimulation {

namespace {

// The source on the first object of the hierarchy that carries the marker M.
template <class M>
engine::AudioSource* markedSource(const engine::Component& self) {
    const M* marker = self.getComponentInChildren<M>();
    // The source has to sit on the same object as its marker.
    return marker ? marker->template getComponent<engine::AudioSource>() : nullptr;
}

void startSilent(engine::AudioSource* source) {
    if (!source) return;
    // The volume is zeroed before playing, so nothing is heard until a fixed step raises it.
    source->setVolume(0);
    source->play();
}

}  // namespace

void SoundController::start() {
    engineSound = markedSource<ObjectIdentifiers::EngineSound>(*this);
    rotorSound = markedSource<ObjectIdentifiers::RotorSound>(*this);
    rotorRotator = getComponent<RotorRotator>();
    engineController = getComponent<EngineController>();
    startSilent(rotorSound.get());
    startSilent(engineSound.get());
}

void SoundController::fixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    if (engine::AudioSource* rotor = rotorSound.get()) {
        if (const RotorRotator* rotator = rotorRotator.get()) {
            const float r = rotator->actualRotorSpeed / 100.0f;
            rotor->pitch = r;
            // The factor is 1 / 0.6, which brings the volume to 1 at full speed: 70 % gives 0.3 *
            // 1.667, about 0.5.
            rotor->setVolume(std::max(0.0f, r - 0.4f) * 1.6666666f);
        }
    }
    if (engine::AudioSource* sound = engineSound.get()) {
        if (const EngineController* engine = engineController.get()) {
            const float e = engine->actualEngineSpeed;
            // Engine speeds below 0.1 % count as stopped, so the sound fades towards true silence.
            const float target = e < 0.1f ? 0.0f : e;
            const float factor = e > heardEngineSpeed ? dt : dt * 0.2f;
            heardEngineSpeed = engine::math::lerp(heardEngineSpeed, target, factor);
            // Pitch runs from 0.5 at standstill to 1 at 100 %, while volume starts from 0.
            sound->pitch = heardEngineSpeed / 100.0f * 0.5f + 0.5f;
            sound->setVolume(heardEngineSpeed / 100.0f);
        }
    }
}

void SoundController::reflect(engine::Reflector<SoundController>& r) {
    r.needs<RotorRotator>().needs<EngineController>();
}

}  // namespace Kestrel::HelicopterSimulation
