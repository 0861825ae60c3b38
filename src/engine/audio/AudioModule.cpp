/*
 * Registers the audio components and adds the audio service to a runtime.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Reflect.h"

namespace engine {

void registerAudioTypes() {
    // The static's initialiser runs once per process, so later calls skip the registration.
    static const bool done = [] {
        registerComponent<AudioSource>("AudioSource");
        registerComponent<AudioListener>("AudioListener");
        return true;
    }();
    (void)done;
}

void installAudioServices(Runtime& runtime) {
    if (!runtime.service<AudioSystem>()) runtime.addService(std::make_unique<AudioSystem>());
}

}  // namespace engine
