#pragma once
// Number text as the game shows it.

#include <cstdint>
#include <string>

namespace engine {

// Plain decimal with a leading minus sign.
std::string formatInt(std::int64_t v);
// General format with at most 7 significant digits and no trailing zeros:
// 0.5 -> "0.5", 1234567 -> "1234567", 12345678 -> "1.234568E+07", 1e-5 -> "1E-05".
std::string formatGeneral(float v);
// Fixed number of decimals, rounded half away from zero: (2.345, 1) -> "2.3".
std::string formatFixed(double v, int decimals);

}  // namespace engine
