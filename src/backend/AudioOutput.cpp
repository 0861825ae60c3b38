/*
 * Opens an SDL playback device, runs a mixer in its callback and hands that mixer the engine's
 * sounding voices once a frame. The callback runs on SDL's audio thread, so new voices go in under
 * the device lock, which keeps the callback out meanwhile. The device is started only after the
 * mixer exists, because the callback uses it unchecked.
 */
#include "backend/AudioOutput.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Runtime.h"

namespace backend {

namespace {

// Whether the machine has anything to play on. Asking SDL with nothing there makes the
// sound libraries print a screenful of their own errors before SDL gives up.
bool anySoundOutput() {
    namespace fs = std::filesystem;
    // A variable that is set but empty counts as not set.
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v && *v;
    };
    // The driver or server named here may leave no trace on this machine, such as a sound server
    // across the network, so the setting alone is enough.
    if (set("SDL_AUDIODRIVER") || set("PULSE_SERVER")) return true;
    // With an error_code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (fs::exists("/dev/snd", ec)) return true;
    if (const char* run = SDL_getenv("XDG_RUNTIME_DIR"); run && *run)
        return fs::exists(fs::path(run) / "pulse" / "native", ec) ||
               fs::exists(fs::path(run) / "pipewire-0", ec);
    return false;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(std::string& whyNot) {
    if (!anySoundOutput()) {
        whyNot = "no audio device (no sound card and no sound server)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("no audio device (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<AudioOutput> out(new AudioOutput());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    // About 23 ms a buffer: short enough that a shot sounds with its flash.
    want.samples = 1024;
    want.callback = &AudioOutput::callback;
    // SDL keeps this raw pointer. It stays right when the unique_ptr is returned, as the object
    // itself does not move.
    want.userdata = out.get();
    // Only the rate may differ from the request, so the callback can count on stereo floats, and
    // the mixer is built with the rate obtained.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (out->device_ == 0) {
        whyNot = std::string("no audio device (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    out->rate_ = have.freq;
    out->mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

AudioOutput::~AudioOutput() {
    // This ends the callbacks, and must come before mixer_ is destroyed, which happens after the
    // destructor's body.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    // One stereo frame is two floats, 8 bytes, so a buffer of 8192 bytes is 1024 frames.
    out->mixer_->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioOutput::update(engine::Runtime& runtime) {
    const engine::AudioSystem* audio = runtime.service<engine::AudioSystem>();
    if (!audio) return;
    ListenerPose listener;
    if (const engine::AudioListener* l = engine::AudioSystem::listener(runtime.world())) {
        listener.present = true;
        listener.position = l->transform().position();
        listener.rotation = l->transform().rotation();
    }
    std::vector<MixVoice> voices;
    for (const engine::AudioVoice& v : audio->voices(runtime.world())) {
        if (!v.clip) continue;
        v.clip->samples();  // made here, on the main thread, never in the callback
        voices.push_back(
            {v.source, v.clip, v.oneShot, v.time, v.pitch, v.loop, spatialGain(v, listener)});
    }
    // The list is complete before the lock is taken, so the audio thread is held up only for the
    // hand-over.
    SDL_LockAudioDevice(device_);
    mixer_->setVoices(voices);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace backend
