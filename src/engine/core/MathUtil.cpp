#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::math {

namespace {

// t - floor(t / length) * length, worked in double so that the result does not
// pick up float rounding, and kept inside [0, length) for a positive length.
double repeatD(double t, double length) {
    double r = t - std::floor(t / length) * length;
    if (length > 0) {
        if (r < 0) r = 0;
        if (r >= length) r = 0;
    }
    return r;
}

}  // namespace

float clamp(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

int clamp(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

float lerp(float u, float w, float t) { return u + (w - u) * clamp01(t); }

float lerpUnclamped(float u, float w, float t) { return u + (w - u) * t; }

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float headingOf(float east, float north) {
    if (east == 0 && north == 0) return 0;
    const float h = std::atan2(east, north) * kRad2Deg;
    return h < 0 ? (h + 360 >= 360 ? 0 : h + 360) : h;
}

float deltaAngle(float currentDeg, float targetDeg) {
    double d = repeatD(static_cast<double>(targetDeg) - static_cast<double>(currentDeg), 360.0);
    if (d > 180.0) d -= 360.0;
    float r = static_cast<float>(d);
    // A value just above -180 can round to -180 in float; that is the same angle as 180.
    if (r <= -180.0f) r = 180.0f;
    return r;
}

float lerpAngle(float aDeg, float bDeg, float t) {
    return aDeg + deltaAngle(aDeg, bDeg) * clamp01(t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float currentDeg, float targetDeg, float maxDelta) {
    float delta = deltaAngle(currentDeg, targetDeg);
    if (-maxDelta < delta && delta < maxDelta) return targetDeg;
    return moveTowards(currentDeg, currentDeg + delta, maxDelta);
}

float repeat(float t, float length) {
    float r = static_cast<float>(repeatD(t, length));
    // Rounding to float can land exactly on length (e.g. t = -1e-6, length = 360).
    if (length > 0 && r >= length) r = 0.0f;
    return r;
}

float pingPong(float t, float length) {
    float r = repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                       8.0f * std::numeric_limits<float>::denorm_min());
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace engine::math
