#pragma once
// A sound emitter on an object: one main clip (a rotor loop, an animal's call) and
// any number of overlapping one-shots (shots, clicks). Headless nothing is heard;
// every voice is tracked with its clip and time so that tests and the backend's
// mixer read the same thing. Playback runs on real time, so sounds keep going
// while the game is paused (menu clicks).

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Reflector;
class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    // Playback rate: 2 plays twice as fast (and an octave up). Below 0 counts as 0,
    // which holds the sound where it is.
    float pitch = 1;
    bool loop = false;
    // Starts the clip when the source is first enabled, if it has one.
    bool playOnAwake = true;
    bool mute = false;       // keeps playing, silently
    float spatialBlend = 0;  // 0 plain stereo .. 1 placed in the world
    // Metres: full volume up to minDistance, fading out towards maxDistance.
    float minDistance = 1;
    float maxDistance = 500;

    float volume() const { return volume_; }
    // Kept within 0..1.
    void setVolume(float v);

    // Restarts the clip from 0. With no clip it is logged (once) and nothing plays.
    void play();
    // The clip and every one-shot stop; the clip rewinds.
    void stop();
    // Holds the clip and the one-shots where they are until unPause().
    void pause();
    void unPause();
    // The main clip is running (not paused, not ended).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const { return time_; }
    // Within 0..clip length.
    void setTime(float seconds);

    // Plays a clip over whatever sounds already, at volume() * volumeScale, with this
    // source's pitch and place. The main clip is not touched.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float time = 0;
        float volumeScale = 1;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    // A fire-and-forget sound in the world: an object "One shot audio" at the point
    // with a fully placed source, removed once the clip has played (in real time).
    static void playClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume = 1);

    // Values a scene gives out of range are reported and brought into range here.
    void awake() override;
    void onEnable() override;
    // A disabled source falls silent, as a backend would free its voices.
    void onDisable() override;

    static void reflect(Reflector<AudioSource>& r);

private:
    friend class AudioSystem;

    // Real seconds of playback; ended clips and one-shots drop out.
    void advance(float dt);
    bool silent() const { return !playing_ && oneShots_.empty(); }

    float volume_ = 1;
    float time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool firstEnable_ = true;
    bool reportedNoClip_ = false;
    bool removeWhenDone_ = false;  // the object of playClipAtPoint
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
