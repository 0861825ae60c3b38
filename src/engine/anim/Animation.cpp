/*
 * Plays named clips by keeping one AnimationState per clip name and steering their clocks and
 * weights. Play and cross-fade calls by name go through known, which builds missing states from
 * the clip list on demand; calls by handle go straight to an index in states_. Both end in
 * playState or crossFadeState, after which advance moves the enabled states and resets those that
 * have finished. States are only appended, which keeps indices and handles valid.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/io/Reflect.h"
#include "engine/platform/Log.h"

namespace engine {

// Chosen by the argument's type; its value is ignored. The table is static because the returned
// span only points at it.
static std::span<const EnumName<WrapMode>> enumNames(WrapMode) {
    static const EnumName<WrapMode> names[] = {
        {"Once", WrapMode::Once},
        {"Loop", WrapMode::Loop},
        {"PingPong", WrapMode::PingPong},
        {"ClampForever", WrapMode::ClampForever},
    };
    return names;
}

void AnimationClip::reflect(RecordReflector<AnimationClip>& r) {
    r.field("name", &AnimationClip::name)
        .field("length", &AnimationClip::length)
        .field("wrapMode", &AnimationClip::wrapMode)
        .field("speed", &AnimationClip::speed);
}

void Animation::reflect(Reflector<Animation>& r) {
    r.field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("clip", &Animation::clip)
        .method("play", &Animation::playNamed)
        .method("stop", &Animation::stopAll);
}

void Animation::reportOnce(const std::string& key, const std::string& message) {
    // The key, not the message, decides what counts as a repeat; prefixes such as "twice:" keep
    // different problems of one clip apart.
    if (!reported_.insert(key).second) return;
    Log::write("wildshot: Animation on '" + name() + "': " + message);
}

void Animation::syncStates() {
    std::set<std::string_view> seen;
    for (const AnimationClip& c : clips) {
        if (c.name.empty()) {
            reportOnce("unnamed", "a clip has no name; it cannot be played");
            continue;
        }
        if (!seen.insert(c.name).second) {
            reportOnce("twice:" + c.name,
                       "clip '" + c.name + "' is listed twice; the first is used");
            continue;
        }
        // An existing state is left alone, so later edits to a listed clip's length, wrap mode or
        // speed do not reach it.
        if (find(c.name)) continue;
        // A zero or negative length is logged, yet the clip still gets a state, of length 0; with
        // Once it ends at its first advance.
        if (!(c.length > 0))
            reportOnce("length:" + c.name, "clip '" + c.name + "' has length " +
                                               formatGeneral(c.length) + "; it must be above 0");
        states_.push_back(std::make_unique<AnimationState>(c.name, std::max(c.length, 0.0f),
                                                           c.wrapMode, c.speed));
    }
}

AnimationState* Animation::find(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

AnimationState* Animation::known(std::string_view name, const char* doing) {
    // States are never taken away, so a name found needs no look at the clip list;
    // one not found may be a clip added since.
    if (AnimationState* s = find(name)) return s;
    syncStates();
    if (AnimationState* s = find(name)) return s;
    std::string list;
    for (const auto& s : states_) list += (list.empty() ? "" : ", ") + s->name();
    // The key leaves out `doing`, so a failed play also silences a later failed cross-fade to the
    // same name.
    reportOnce("unknown:" + std::string(name),
               std::string("cannot ") + doing + " clip '" + std::string(name) +
                   "': no such clip (clips: " + (list.empty() ? "none" : list) + ")");
    return nullptr;
}

Animation::ClipHandle Animation::clipHandle(std::string_view name) {
    const AnimationState* s = known(name, "play");
    if (!s) return {};
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].get() == s) return {this, i};
    return {};
}

AnimationState* Animation::stateOf(ClipHandle clip) const {
    // An empty handle has a null owner and fails the first test, so its index 0 is never taken for
    // the first clip.
    return clip.owner_ == this && clip.index_ < states_.size() ? states_[clip.index_].get()
                                                               : nullptr;
}

AnimationState* Animation::handled(ClipHandle clip) {
    if (AnimationState* s = stateOf(clip)) return s;
    if (clip) reportOnce("foreign handle", "a clip handle made by another Animation is refused");
    return nullptr;
}

void Animation::playState(AnimationState& s) {
    for (const auto& other : states_)
        if (other.get() != &s) other->reset();
    s.enabled_ = true;
    // Also cancels a running fade; otherwise a clip that was fading out would go on sinking to 0
    // and stop.
    s.setWeight(1);
}

void Animation::crossFadeState(AnimationState& s, float fadeLength) {
    if (!(fadeLength > 0)) return playState(s);
    // Weight per second: a fade of 0.5 s gives 2, so a clip at full weight is gone in 0.5 s and
    // one at 0.5 in 0.25 s.
    const float rate = 1.0f / fadeLength;
    for (const auto& other : states_) {
        if (other.get() == &s) continue;
        if (other->enabled_) {
            other->fadeTo(0, rate, true);
        } else {
            other->reset();
        }
    }
    // A clip already playing keeps its time and weight: caught fading out at 0.4, it climbs back
    // from 0.4 instead of dropping to 0 first.
    if (!s.enabled_) {
        s.enabled_ = true;
        s.weight_ = 0;
    }
    s.fadeTo(1, rate, false);
}

bool Animation::play(std::string_view name) {
    AnimationState* s = known(name, "play");
    if (!s) return false;
    playState(*s);
    return true;
}

bool Animation::play(ClipHandle clip) {
    AnimationState* s = handled(clip);
    if (!s) return false;
    playState(*s);
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    if (!(fadeLength > 0)) return play(name);
    AnimationState* s = known(name, "cross-fade to");
    if (!s) return false;
    crossFadeState(*s, fadeLength);
    return true;
}

bool Animation::crossFade(ClipHandle clip, float fadeLength) {
    AnimationState* s = handled(clip);
    if (!s) return false;
    crossFadeState(*s, fadeLength);
    return true;
}

bool Animation::isPlaying(ClipHandle clip) const {
    const AnimationState* s = stateOf(clip);
    return s && s->enabled_;
}

void Animation::stop() {
    for (const auto& s : states_) s->reset();
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = known(name, "stop")) s->reset();
}

bool Animation::isPlaying(std::string_view name) const {
    // Uses find alone, so asking about an unknown clip logs nothing, and a clip without a state
    // yet counts as not playing.
    const AnimationState* s = find(name);
    return s && s->enabled_;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

AnimationState* Animation::state(std::string_view name) {
    syncStates();
    return find(name);
}

// The pointers survive later additions, since each state is allocated on its own and growth of
// states_ moves only the owners.
std::vector<AnimationState*> Animation::states() {
    syncStates();
    std::vector<AnimationState*> out;
    for (const auto& s : states_) out.push_back(s.get());
    return out;
}

void Animation::onEnable() {
    if (autoPlayed_) return;
    // Set even when nothing gets played, so enabling the component again never starts the clip a
    // second time.
    autoPlayed_ = true;
    if (playAutomatically && !clip.empty()) play(clip);
}

void Animation::advance(float dt) {
    for (const auto& s : states_) {
        if (!s->enabled_) continue;
        // An ended clip is reset before its fade is looked at, so a Once clip shorter than its
        // fade-out simply stops early.
        if (!s->advance(dt)) {
            s->reset();
            continue;
        }
        if (s->advanceFade(dt)) s->reset();
    }
}

}  // namespace engine
