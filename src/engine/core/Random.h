#pragma once
// The game's one source of chance (which landscape a level gets, later the animals'
// whims). One generator for the whole process, so that seeding it makes a run repeat.

#include <cstdint>

namespace engine {

struct Random {
    // A whole number from minInclusive up to, not including, maxExclusive; minInclusive
    // itself when the range is empty or reversed.
    static int range(int minInclusive, int maxExclusive);
    // A number from minInclusive to maxInclusive, both ends possible; reversed ends are
    // taken the other way round.
    static float range(float minInclusive, float maxInclusive);
    // A number from 0 to 1, both ends possible.
    static float value();
    // Starts the sequence again from this seed (tests, replays).
    static void seed(std::uint32_t s);
};

}  // namespace engine
