#pragma once
// The sound device: an SDL audio callback playing the Mixer, fed once a frame with
// what the engine says is sounding.

#include <memory>
#include <string>

#include "backend/Mixer.h"

namespace engine {
class Runtime;
}

namespace backend {

class AudioOutput {
public:
    // Null, with the reason, when there is no sound device; the game then plays silently.
    static std::unique_ptr<AudioOutput> open(std::string& whyNot);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Hands this frame's voices to the mixer.
    void update(engine::Runtime& runtime);
    int sampleRate() const { return rate_; }

private:
    AudioOutput() = default;
    static void callback(void* self, unsigned char* stream, int bytes);

    unsigned int device_ = 0;
    int rate_ = 44100;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace backend
