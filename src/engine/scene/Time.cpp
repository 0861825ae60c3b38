/*
 * Advances the game clocks by one capped frame step and splits scaled time into fixed steps.
 * advance() fills fixedAccumulator and takeFixedSteps() drains it, so a frame's time has to be
 * added before its steps are taken. The Time functions use the state given to setCurrent(), or a
 * detached one while that is null.
 */
#include "engine/scene/Time.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
TimeState* gTime = nullptr;
TimeState gDetached;  // read by facades when no runtime exists

TimeState& cur() { return gTime ? *gTime : gDetached; }
}  // namespace

void TimeState::advance(double realSeconds) {
    if (!(realSeconds > 0)) realSeconds = 0;  // also catches NaN
    // The cap comes before the scale: 0.5 real seconds at scale 2 give an unscaled step of 1/3 and
    // a game step of 2/3.
    unscaledDeltaTime = static_cast<float>(std::min(realSeconds, double(kMaximumDeltaTime)));
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    fixedAccumulator += deltaTime;
}

void TimeState::advanceRealOnly(double realSeconds) {
    if (!(realSeconds > 0)) realSeconds = 0;
    unscaledDeltaTime = static_cast<float>(std::min(realSeconds, double(kMaximumDeltaTime)));
    // The accumulator is left alone too, so no fixed steps build up.
    deltaTime = 0;
    unscaledTime += unscaledDeltaTime;
}

int TimeState::takeFixedSteps() {
    if (fixedDeltaTime <= 0) return 0;
    // A hair of tolerance so that a frame of exactly one step is not lost to rounding.
    const double step = fixedDeltaTime;
    const double eps = step * 1e-6;
    int n = 0;
    // With a step of 0.02, 0.05 held gives 2 steps and leaves about 0.01 for later.
    while (fixedAccumulator + eps >= step) {
        fixedAccumulator -= step;
        ++n;
    }
    // The tolerance can take out slightly more than was held.
    if (fixedAccumulator < 0) fixedAccumulator = 0;
    return n;
}

TimeState* TimeState::current() { return gTime; }
void TimeState::setCurrent(TimeState* t) { gTime = t; }

float Time::deltaTime() {
    const TimeState& t = cur();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return cur().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return cur().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) {
    // Written this way round so that NaN is refused as well.
    if (!(seconds > 0)) {
        Log::write("wildshot: fixed time step must be positive, not " + formatGeneral(seconds));
        return;
    }
    cur().fixedDeltaTime = seconds;
}
float Time::time() { return static_cast<float>(cur().time); }
float Time::unscaledTime() { return static_cast<float>(cur().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(cur().fixedTime); }
float Time::timeScale() { return cur().timeScale; }
void Time::setTimeScale(float scale) {
    if (!(scale >= 0)) {
        Log::write("wildshot: time scale must be 0 or more, not " + formatGeneral(scale));
        return;
    }
    cur().timeScale = scale;
}
std::uint64_t Time::frameCount() { return cur().frameCount; }
bool Time::inFixedStep() { return cur().inFixedStep; }

}  // namespace engine
