#pragma once
// Mixes the engine's playing voices into stereo for the sound device. The engine
// keeps each voice's clock; the mixer plays on from where it is, and only jumps to
// the engine's time when the two disagree (a restart, a seek), so frames of uneven
// length never stutter the sound.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace engine {
struct AudioVoice;
}

namespace backend {

struct StereoGain {
    float left = 0, right = 0;
};

// Where a listener stands and faces; none plays every sound flat.
struct ListenerPose {
    bool present = false;
    engine::Vec3 position;
    engine::Quat rotation;
};

// A voice's gain on each side: its volume, faded linearly from full at minDistance to
// nothing at maxDistance and panned by the direction from the listener, both by the
// voice's spatial blend (0 flat in both ears, 1 fully placed).
StereoGain spatialGain(const engine::AudioVoice& voice, const ListenerPose& listener);

// One sound as the main thread hands it over.
struct MixVoice {
    const void* source = nullptr;  // with clip and oneShot, which sound this is from frame to frame
    std::shared_ptr<engine::AudioClip> clip;
    bool oneShot = false;
    float time = 0;  // the engine's seconds into the clip
    float pitch = 1;
    bool loop = false;
    StereoGain gain;
};

class Mixer {
public:
    explicit Mixer(int deviceRate) : rate_(deviceRate > 0 ? deviceRate : 44100) {}

    // This frame's voices. The clips' samples must already be made (the main thread asks
    // for them first), as making them here would stall the sound.
    void setVoices(const std::vector<MixVoice>& voices);
    // Interleaved stereo, frames * 2 floats, overwritten; within -1..1.
    void mix(float* out, int frames);
    int playingCount() const;

private:
    struct Playing {
        MixVoice voice;
        double position = 0;  // seconds into the clip
        StereoGain gain;      // as of the end of the last buffer; ramps to voice.gain
        bool done = false;
        bool claimed = false;
    };
    int rate_;
    std::vector<Playing> playing_;
};

}  // namespace backend
