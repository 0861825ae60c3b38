/*
 * Finds which of an ad's events holds a token, totals their subscribers, and writes a reward's
 * amount as text.
 */
#include "ads/AdEvent.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ads {

namespace detail {

bool AdEventRegistry::unsubscribe(SubscriptionToken token) {
    // Tokens come from one counter per registry, so at most one event matches.
    for (AdEventBase* e : events_)
        if (e->unsubscribe(token)) return true;
    return false;
}

std::size_t AdEventRegistry::subscriberCount() const {
    std::size_t n = 0;
    for (const AdEventBase* e : events_) n += e->subscriberCount();
    return n;
}

}  // namespace detail

std::string Reward::amountText() const {
    // Settings keep amounts finite; anything else has no decimals to show.
    if (!std::isfinite(amount)) return "0";
    // The largest double has 309 digits in fixed form, so 400 characters leave room.
    std::array<char, 400> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), amount, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buf.data(), end);
}

}  // namespace ads
