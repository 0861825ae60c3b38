#pragma once
// Conversions between the SI units the engine works in and the units pilots read:
// knots, feet per minute, feet, nautical miles, and the pounds the helicopter's weights
// and fuel are given in. One place, so the flight model, its readouts and the autopilot
// can never disagree.

namespace engine::units {

inline constexpr float kKnotsPerMetrePerSecond = 1.94384f;
inline constexpr float kFeetPerMinutePerMetrePerSecond = 196.85f;
inline constexpr float kFeetPerMetre = 3.28084f;
inline constexpr float kMetresPerNauticalMile = 1852.0f;
inline constexpr float kPoundsPerKilogram = 2.2046225f;

constexpr float knotsFromMetresPerSecond(float ms) { return ms * kKnotsPerMetrePerSecond; }
constexpr float metresPerSecondFromKnots(float kt) { return kt / kKnotsPerMetrePerSecond; }
constexpr float feetPerMinuteFromMetresPerSecond(float ms) {
    return ms * kFeetPerMinutePerMetrePerSecond;
}
constexpr float metresPerSecondFromFeetPerMinute(float fpm) {
    return fpm / kFeetPerMinutePerMetrePerSecond;
}
constexpr float feetFromMetres(float m) { return m * kFeetPerMetre; }
constexpr float nauticalMilesFromMetres(float m) { return m / kMetresPerNauticalMile; }
constexpr float kilogramsFromPounds(float lb) { return lb / kPoundsPerKilogram; }
constexpr float poundsFromKilograms(float kg) { return kg * kPoundsPerKilogram; }

}  // namespace engine::units
