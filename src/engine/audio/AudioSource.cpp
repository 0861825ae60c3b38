/*
 * Keeps the playback state of one sound emitter: a main clip with its clock, and a list of
 * one-shots with clocks of their own. The control methods only set this state; time moves in
 * advance(), which AudioSystem calls with unscaled frame time before its voices() reads the
 * result. One paused_ flag holds the main clip and the one-shots together. awake() checks the
 * values a scene gave, while a pitch or spatialBlend written later is limited where it is used.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClipCodec.h"
#include "engine/core/Format.h"
#include "engine/core/MathUtil.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// NaN becomes 0: a volume that is not a number is no volume.
float unit(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

void AudioSource::reflect(Reflector<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop)
        .method("pause", &AudioSource::pause)
        .method("unPause", &AudioSource::unPause);
}

void AudioSource::setVolume(float v) { volume_ = unit(v); }

void AudioSource::play() {
    if (!clip) {
        if (!reportedNoClip_)
            Log::write("wildshot: AudioSource on '" + name() +
                       "' was told to play but has no clip");
        reportedNoClip_ = true;
        return;
    }
    playing_ = true;
    // The pause is shared, so restarting the main clip also lets held one-shots run on.
    paused_ = false;
    time_ = 0;
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::pause() {
    // A silent source cannot be paused; otherwise a one-shot played on it later would hang, since
    // playOneShot() does not clear paused_.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::unPause() { paused_ = false; }

void AudioSource::setTime(float seconds) {
    const float length = clip ? clip->lengthSeconds() : 0.0f;
    time_ = seconds >= 0 ? std::min(seconds, length) : 0.0f;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot) {
        Log::write("wildshot: AudioSource on '" + name() + "': playOneShot needs a clip");
        return;
    }
    oneShots_.push_back({std::move(shot), 0.0f, std::max(volumeScale, 0.0f)});
}

void AudioSource::playClipAtPoint(std::shared_ptr<AudioClip> shot, Vec3 position, float volume) {
    World* world = World::current();
    if (!shot || !world) {
        Log::write(std::string("wildshot: AudioSource::playClipAtPoint needs ") +
                   (shot ? "a running world" : "a clip"));
        return;
    }
    SceneObject& o = world->createObject("One shot audio");
    o.transform().setPosition(position);
    auto& source = o.addComponent<AudioSource>();
    source.clip = std::move(shot);
    source.setVolume(volume);
    source.spatialBlend = 1;
    // Tells AudioSystem to destroy the whole object once this source is silent.
    source.removeWhenDone_ = true;
    source.play();
}

void AudioSource::awake() {
    auto report = [this](const std::string& what) {
        Log::write("wildshot: AudioSource on '" + name() + "': " + what);
    };
    // unit() turns NaN into 0 and NaN equals nothing, so this catches it along with values out of
    // range.
    if (unit(volume_) != volume_) {
        report("volume " + formatGeneral(volume_) + " is outside 0..1; using " +
               formatGeneral(unit(volume_)));
        volume_ = unit(volume_);
    }
    if (unit(spatialBlend) != spatialBlend) {
        report("spatialBlend " + formatGeneral(spatialBlend) + " is outside 0..1; using " +
               formatGeneral(unit(spatialBlend)));
        spatialBlend = unit(spatialBlend);
    }
    // Negated so that NaN is reported too. The value is left as it is, because advance() steps by
    // 0 for it.
    if (!(pitch >= 0))
        report("pitch " + formatGeneral(pitch) + " is below 0; the sound will hold still");
    if (minDistance > maxDistance)
        report("minDistance " + formatGeneral(minDistance) + " is beyond maxDistance " +
               formatGeneral(maxDistance));
}

void AudioSource::onEnable() {
    if (!firstEnable_) return;
    // Cleared even when nothing starts, so enabling the source again does not play the clip by
    // itself.
    firstEnable_ = false;
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::advance(float dt) {
    if (paused_) return;
    const float step = dt * (pitch > 0 ? pitch : 0.0f);
    if (playing_) {
        const float length = clip ? clip->lengthSeconds() : 0.0f;
        time_ += step;
        // clip is a public field and may have been emptied while it was playing.
        if (!clip) {
            playing_ = false;
            time_ = 0;
        } else if (time_ >= length) {
            // Wrapping keeps the overshoot: a 2 second loop at 1.9 that steps by 0.25 reaches 2.15
            // and goes on from 0.15. A clip of length 0 has nothing to wrap into, so it ends even
            // when looping.
            if (loop && length > 0) {
                time_ = math::repeat(time_, length);
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    for (OneShot& s : oneShots_) s.time += step;
    // One-shots ignore loop. playOneShot() lets no null clip in, so the clip needs no check here.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->lengthSeconds(); });
}

}  // namespace engine
