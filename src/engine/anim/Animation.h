#pragma once
// Named clips on an object (a stag's walk, run and fall; a door swinging open). There
// is no pose headless: a clip is a length, a wrap mode and a clock, so game code and
// tests can ask what is playing and how far it has got. Clip clocks run on scaled
// game time, advanced once a frame after update().

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class Reflector;
template <class R>
class RecordReflector;
class AnimationSystem;

// A clip as a scene declares it: {"name": "run", "length": 0.8, "wrapMode": "Loop"}.
struct AnimationClip {
    std::string name;
    float length = 1;  // seconds at speed 1
    WrapMode wrapMode = WrapMode::Once;
    float speed = 1;

    static void reflect(RecordReflector<AnimationClip>& r);
};

class Animation : public Component {
public:
    // A clip named once and played by index after that, for callers that ask for it
    // every frame. A clip keeps its state for the component's life, so a handle plays
    // the clip it was made for whatever clips are added or taken from the list since.
    class ClipHandle {
    public:
        ClipHandle() = default;
        explicit operator bool() const { return owner_ != nullptr; }

    private:
        friend class Animation;
        ClipHandle(const Animation* owner, std::size_t index) : owner_(owner), index_(index) {}
        const Animation* owner_ = nullptr;  // compared, never followed
        std::size_t index_ = 0;
    };

    // Clips may be added while it runs; each gets its state on first use. Names must be
    // unique (a repeat is logged and left out).
    std::vector<AnimationClip> clips;
    bool playAutomatically = true;
    std::string clip;  // played when first enabled, if playAutomatically; empty for none

    // Starts the clip at full weight and stops every other. A clip already playing is
    // not rewound. False for an unknown clip (logged once per name).
    bool play(std::string_view name);
    // Like play, but the clips playing now fade out over fadeLength seconds while this
    // one fades in; each stops when its weight reaches 0.
    bool crossFade(std::string_view name, float fadeLength = 0.3f);
    // The clip's handle; an empty one for an unknown clip (logged once per name, as play
    // logs it).
    ClipHandle clipHandle(std::string_view name);
    // As play and crossFade by name. False for an empty handle or one made by another
    // Animation (logged once).
    bool play(ClipHandle clip);
    bool crossFade(ClipHandle clip, float fadeLength = 0.3f);
    bool isPlaying(ClipHandle clip) const;
    // Stopped clips are rewound and weigh nothing.
    void stop();
    void stop(std::string_view name);

    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Null for an unknown clip.
    AnimationState* state(std::string_view name);
    // Every clip's state, in the order the clips were declared.
    std::vector<AnimationState*> states();

    void onEnable() override;

    static void reflect(Reflector<Animation>& r);

private:
    friend class AnimationSystem;

    void advance(float dt);
    void syncStates();
    AnimationState* find(std::string_view name) const;
    AnimationState* stateOf(ClipHandle clip) const;
    AnimationState* handled(ClipHandle clip);
    void playState(AnimationState& s);
    void crossFadeState(AnimationState& s, float fadeLength);
    AnimationState* known(std::string_view name, const char* doing);
    void reportOnce(const std::string& key, const std::string& message);
    // Bindings from scene files (buttons) take a name and want no result.
    void playNamed(const std::string& name) { play(name); }
    void stopAll() { stop(); }

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::set<std::string, std::less<>> reported_;
    bool autoPlayed_ = false;
};

}  // namespace engine
