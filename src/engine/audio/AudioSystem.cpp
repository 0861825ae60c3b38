/*
 * Runs the clocks of enabled audio sources and turns their state into a flat list of voices to
 * mix. beforeUpdate() advances the sources, destroys the objects of finished playClipAtPoint()
 * sounds and logs when several listeners compete. voices() changes nothing: it reads the clocks as
 * they stand and applies the master volume held here.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

float unit(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }

std::vector<AudioListener*> activeListeners(const World& world) {
    std::vector<AudioListener*> out = world.findObjectsOfType<AudioListener>();
    std::erase_if(out, [](AudioListener* l) { return !l->enabled(); });
    return out;
}

}  // namespace

void AudioSystem::setVolume(float v) { volume_ = unit(v); }

void AudioSystem::beforeUpdate(Runtime& runtime) {
    World& world = runtime.world();
    const float dt = runtime.time().unscaledDeltaTime;
    for (AudioSource* s : world.findObjectsOfType<AudioSource>()) {
        if (!s->enabled()) continue;
        s->advance(dt);
        // Tested after advance(), so the object is destroyed in the same frame its sound ends; one
        // already due to go is not destroyed twice.
        if (s->removeWhenDone_ && s->silent() && !s->sceneObject().destroyPending())
            world.destroy(s->sceneObject());
    }

    // Reported when the number of listeners changes, not every frame.
    const std::vector<AudioListener*> listeners = activeListeners(world);
    // None and one both count as 0, so going from 2 listeners to 1 and back to 2 is logged twice.
    const std::size_t crowd = listeners.size() > 1 ? listeners.size() : 0;
    if (crowd != reportedListeners_ && crowd > 0)
        Log::write("wildshot: " + std::to_string(crowd) +
                   " audio listeners are active; only the one on '" + listeners.front()->name() +
                   "' is used");
    reportedListeners_ = crowd;
}

std::vector<AudioVoice> AudioSystem::voices(const World& world) const {
    std::vector<AudioVoice> out;
    for (const AudioSource* s : world.findObjectsOfType<AudioSource>()) {
        if (!s->enabled() || s->isPaused()) continue;
        AudioVoice v;
        v.source = s;
        v.pitch = std::max(s->pitch, 0.0f);
        v.position = s->transform().position();
        v.spatialBlend = unit(s->spatialBlend);
        v.minDistance = s->minDistance;
        v.maxDistance = s->maxDistance;
        // A muted source still yields its voices, at volume 0.
        const float level = s->mute ? 0.0f : s->volume() * volume_;
        if (s->isPlaying()) {
            v.clip = s->clip;
            v.time = s->time();
            v.volume = level;
            v.loop = s->loop;
            out.push_back(v);
        }
        // v still carries the source's pitch and place, and perhaps the main clip's loop, which
        // must be cleared. With source volume 0.5, master 0.8 and scale 0.5, a shot gets 0.2.
        for (const AudioSource::OneShot& shot : s->oneShots()) {
            v.clip = shot.clip;
            v.time = shot.time;
            v.volume = level * shot.volumeScale;
            v.loop = false;
            v.oneShot = true;
            out.push_back(v);
        }
    }
    return out;
}

AudioListener* AudioSystem::listener(const World& world) {
    const std::vector<AudioListener*> listeners = activeListeners(world);
    return listeners.empty() ? nullptr : listeners.front();
}

}  // namespace engine
