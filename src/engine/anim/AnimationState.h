#pragma once
// One clip of an Animation as it plays: where it is, how fast it runs and how much
// it counts in the blend.

#include <string>

namespace engine {

// What a clip does at its end: Once stops (and rewinds), Loop starts again, PingPong
// turns round, ClampForever holds the last frame and keeps playing.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

class AnimationState {
public:
    AnimationState(std::string name, float length, WrapMode wrapMode, float speed)
        : wrapMode(wrapMode), speed(speed), name_(std::move(name)), length_(length) {}

    WrapMode wrapMode;
    float speed;  // 1 is the clip's own pace; negative runs it backwards

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    // Seconds into the clip, within 0..length.
    float time() const { return time_; }
    void setTime(float seconds);
    // time() / length(); 0 for a clip of no length.
    float normalizedTime() const;
    void setNormalizedTime(float t);

    // 0..1. Setting it stops any fade in progress.
    float weight() const { return weight_; }
    void setWeight(float w);

    // Playing. Enabling plays this clip alongside the others from where it is;
    // disabling holds it there (Animation::stop rewinds).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

private:
    friend class Animation;

    // Advances by dt scaled seconds and applies the wrap mode; false when a Once clip ended.
    bool advance(float dt);
    void fadeTo(float target, float perSecond, bool stopAtZero);
    // True when a fade out has just reached zero.
    bool advanceFade(float dt);
    void reset();

    std::string name_;
    float length_;
    float time_ = 0;
    float unwrapped_ = 0;  // PingPong needs to know which way it is going
    float weight_ = 0;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;  // weight per second; 0 when not fading
    bool stopAtZero_ = false;
    bool enabled_ = false;
};

}  // namespace engine
