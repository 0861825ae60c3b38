#include "engine/core/Random.h"

#include <random>
#include <utility>

namespace engine {

namespace {

// Seeded from the device on first use, so that two launches do not play alike.
std::mt19937& generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}

}  // namespace

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(generator());
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // A closed range: the top end must be reachable, which uniform_real_distribution's
    // half-open interval would not allow.
    const float t = value();
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    return v > maxInclusive ? maxInclusive : v;
}

float Random::value() {
    // 2^24 + 1 equally likely steps: every float of the form k / 2^24, 0 and 1 included.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> pick(0, kSteps);
    return static_cast<float>(pick(generator())) / static_cast<float>(kSteps);
}

void Random::seed(std::uint32_t s) { generator().seed(s); }

}  // namespace engine
