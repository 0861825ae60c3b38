#pragma once
// Number text as the game shows it, and text that messages echo.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Plain decimal with a leading minus sign.
std::string formatInt(std::int64_t v);
// General format with at most 7 significant digits and no trailing zeros:
// 0.5 -> "0.5", 1234567 -> "1234567", 12345678 -> "1.234568E+07", 1e-5 -> "1E-05".
std::string formatGeneral(float v);
// Fixed number of decimals, rounded half away from zero: (2.345, 1) -> "2.3".
std::string formatFixed(double v, int decimals);

// How much of a value a message echoes: enough to recognise it, short enough for one line.
inline constexpr std::size_t kExcerptBytes = 60;
// Text a one-line message may echo: control characters escaped (\n, \t, \u0000), and
// anything past maxBytes left out with "..." (never inside an escape or a UTF-8 character).
std::string excerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);

}  // namespace engine
