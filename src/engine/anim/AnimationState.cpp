/*
 * Keeps one clip's clock and blend weight. advance returns false when the clip has ended, and
 * advanceFade returns true when a fade-out is done; neither stops the clip, so the caller must
 * call reset on those results.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

void AnimationState::setTime(float seconds) {
    time_ = length_ > 0 ? std::clamp(seconds, 0.0f, length_) : 0.0f;
    // Keeps the running clock in step, so the next advance continues from here.
    unwrapped_ = time_;
}

float AnimationState::normalizedTime() const { return length_ > 0 ? time_ / length_ : 0.0f; }

void AnimationState::setNormalizedTime(float t) { setTime(t * length_); }

void AnimationState::setWeight(float w) {
    weight_ = math::clamp01(w);
    fadeRate_ = 0;
}

bool AnimationState::advance(float dt) {
    if (length_ <= 0) {
        time_ = unwrapped_ = 0;
        return wrapMode != WrapMode::Once;
    }
    unwrapped_ += dt * speed;
    switch (wrapMode) {
        case WrapMode::Once:
            // Running backwards ends the clip below 0, so a negative speed from time 0 ends it at
            // the first step.
            if (unwrapped_ >= length_ || unwrapped_ < 0) return false;
            time_ = unwrapped_;
            break;
        case WrapMode::Loop:
            time_ = unwrapped_ = math::repeat(unwrapped_, length_);
            break;
        case WrapMode::PingPong:
            // Kept within one round trip so that it never loses precision.
            unwrapped_ = math::repeat(unwrapped_, length_ * 2);
            // With length 2, a clock of 3 gives 2 - |3 - 2| = 1, on the way back.
            time_ = length_ - std::fabs(unwrapped_ - length_);
            break;
        case WrapMode::ClampForever:
            time_ = unwrapped_ = std::clamp(unwrapped_, 0.0f, length_);
            break;
    }
    return true;
}

void AnimationState::fadeTo(float target, float perSecond, bool stopAtZero) {
    fadeTarget_ = target;
    fadeRate_ = weight_ == target ? 0.0f : perSecond;
    stopAtZero_ = stopAtZero;
    // Already at 0, advanceFade would see no rate and never report the end, so the stop happens
    // here.
    if (fadeRate_ == 0 && stopAtZero && target == 0) reset();
}

bool AnimationState::advanceFade(float dt) {
    if (fadeRate_ <= 0) return false;
    weight_ = math::moveTowards(weight_, fadeTarget_, fadeRate_ * std::fabs(dt));
    if (weight_ != fadeTarget_) return false;
    fadeRate_ = 0;
    return stopAtZero_ && fadeTarget_ == 0;
}

void AnimationState::reset() {
    enabled_ = false;
    time_ = unwrapped_ = 0;
    weight_ = 0;
    fadeRate_ = 0;
    stopAtZero_ = false;
}

}  // namespace engine
