#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {

// For code that runs outside any game (a tool, a test without a runtime).
float gDetachedVolume = 1;

AudioSystem* currentSystem() {
    Runtime* rt = Runtime::current();
    return rt ? rt->service<AudioSystem>() : nullptr;
}

}  // namespace

float AudioListener::volume() {
    const AudioSystem* s = currentSystem();
    return s ? s->volume() : gDetachedVolume;
}

void AudioListener::setVolume(float v) {
    if (AudioSystem* s = currentSystem()) {
        s->setVolume(v);
    } else {
        gDetachedVolume = v >= 0 ? std::min(v, 1.0f) : 0.0f;
    }
}

}  // namespace engine
