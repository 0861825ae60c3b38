/*
 * A plain value type whose constants and operators work at compile time. The arithmetic doesn't
 * clamp, so a sum such as white() + red() has a red of 2, outside the usual range.
 */
#pragma once
// RGBA colour, each channel 0 to 1.

namespace engine {

struct Color {
    // Defaults to opaque black, unlike clear(), whose alpha is 0.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color yellow() { return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }

    // Scales alpha too: white() * 0.5f is {0.5, 0.5, 0.5, 0.5}, not an opaque gray.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    // Exact float comparison, so rounding in a computed colour can make it unequal to a constant.
    constexpr bool operator==(const Color&) const = default;
    // Channel-wise, t clamped to [0, 1].
    static Color lerp(Color a, Color b, float t);
};

}  // namespace engine
