#pragma once
// The audio module's part of the frame: playback clocks on real time, ended sounds
// dropped, finished one-shot objects removed. It also holds the master volume and
// answers the backend's question "what is sounding now?".

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Runtime.h"

namespace engine {

class AudioListener;
class AudioSource;

// One sound to mix this frame.
struct AudioVoice {
    const AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
    float time = 0;    // seconds into the clip
    float volume = 0;  // source volume x one-shot scale x master volume; 0 when muted
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    Vec3 position;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
};

class AudioSystem : public RuntimeService {
public:
    // Before update(), so that game code sees this frame's playback state: a sound
    // started during frame N is heard from frame N + 1.
    void beforeUpdate(Runtime& runtime) override;

    float volume() const { return volume_; }
    void setVolume(float v);

    // Main clips and one-shots of enabled sources on active objects, in object order.
    std::vector<AudioVoice> voices(const World& world) const;
    // The listener the backend places sounds around: the first enabled one on an
    // active object, or null.
    static AudioListener* listener(const World& world);

private:
    float volume_ = 1;
    std::size_t reportedListeners_ = 0;  // listeners at the last report; 0 when one or none
};

}  // namespace engine
