#pragma once
// The common checks of numeric scene fields, for Reflector::field(name, &m, check):
// `.field("speed", &Walker::speed, engine::valid::notNegative)`.

#include <string>

namespace engine::valid {

inline constexpr struct NotNegative {
    template <class N>
    std::string operator()(const N& v) const {
        return v >= 0 ? "" : "must not be negative";
    }
} notNegative;

inline constexpr struct Positive {
    template <class N>
    std::string operator()(const N& v) const {
        return v > 0 ? "" : "must be more than 0";
    }
} positive;

}  // namespace engine::valid
