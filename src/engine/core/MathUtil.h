#pragma once
// Scalar helpers shared by every module. Angles in degrees.

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
// u + (w - u) * t with t clamped to [0, 1].
float lerp(float u, float w, float t);
float lerpUnclamped(float u, float w, float t);
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
// Signed shortest difference from current to target, in (-180, 180].
float deltaAngle(float currentDeg, float targetDeg);
// The compass heading of a direction, clockwise from north (+z) towards east (+x),
// in [0, 360); 0 for a vertical or zero direction.
float headingOf(float east, float north);
// Like lerp, but the short way round 360 degrees.
float lerpAngle(float aDeg, float bDeg, float t);
// Moves current towards target by at most maxDelta, never past it.
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float currentDeg, float targetDeg, float maxDelta);
// t wrapped into [0, length).
float repeat(float t, float length);
float pingPong(float t, float length);
// 1 for zero and positive values, -1 for negative ones.
float sign(float v);
// |b - a| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float).
bool approximately(float a, float b);
float smoothStep(float from, float to, float t);

}  // namespace engine::math
