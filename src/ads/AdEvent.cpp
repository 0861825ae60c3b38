#include "ads/AdEvent.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ads {

std::string Reward::amountText() const {
    // Settings keep amounts finite; anything else has no decimals to show.
    if (!std::isfinite(amount)) return "0";
    std::array<char, 400> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), amount, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buf.data(), end);
}

}  // namespace ads
